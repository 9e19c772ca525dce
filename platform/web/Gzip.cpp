/*
 * Compresses bytes held in memory into one gzip stream with a single deflate call.
 */
#include "platform/web/Gzip.h"

#include <zlib.h>

#include <limits>

namespace Platform {

std::optional<std::string> Gzip::Compress(std::string_view bytes) {
    // zlib counts input in uInt; a longer size would be cut short by the cast below.
    if (bytes.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    z_stream stream{};
    // 15 window bits plus 16 asks zlib for the gzip wrapper instead of the zlib one.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return std::nullopt;

    // Sized for the worst case, so one call with Z_FINISH can complete the stream.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const uLong written = stream.total_out;
    deflateEnd(&stream);
    // Any other result means an incomplete stream, and no partial output is returned.
    if (result != Z_STREAM_END) return std::nullopt;
    out.resize(written);
    return out;
}

} // namespace Platform
