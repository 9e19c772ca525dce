// The key-value store's file (prefs.db) as a damaged disk or another program may
// leave it. Whatever opens must read, and a value flushed to it must be there
// when the file is opened again.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "fuzz/FuzzWorld.h"
#include "platform/storage/KeyValueStore.h"

MORV_FUZZ_TARGET(store_file) {
    static const MorvFuzz::ScratchFolder folder("store");
    folder.Clear();
    folder.Write("prefs.db", MorvFuzz::Text(data, size));
    const std::string path = (folder.path / "prefs.db").string();

    std::vector<std::string> errors;
    auto onError = [&errors](std::string_view line) { errors.emplace_back(line); };
    {
        Platform::KeyValueStore store(path, onError);
        if (store.IsInMemory()) return 0;  // said why; the file is left as it was
        for (const std::string& key : store.Keys()) {
            store.GetString(key);
            store.GetInt(key);
        }
        store.SetString("UserData", "{\"version\":\"fuzz\"}");
        store.SetInt("bgmVolume", 42);
        store.DeleteKey("seVolume");
        // A file that opened without a word takes a flush; one it warned of reports the failure.
        const bool flushed = store.Flush();
        if (!errors.empty()) {
            MorvFuzz::Require(flushed || errors.size() >= 2, "a failed flush is reported");
            return 0;
        }
        MorvFuzz::Require(flushed, "a file that opened without a report takes a flush");
    }
    errors.clear();
    Platform::KeyValueStore again(path, onError);
    MorvFuzz::Require(errors.empty(), "a flushed file opens without a report");
    MorvFuzz::Require(again.GetString("UserData") == "{\"version\":\"fuzz\"}" && again.GetInt("bgmVolume") == 42 &&
                          !again.HasKey("seVolume"),
                      "flushed values read back");
    return 0;
}
