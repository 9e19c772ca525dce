/*
 * Turns the saved document into JSON text and back, leaving the field work to the record's
 * Fields() list and reporting through ReadResult how well a text was read.
 */
#include "game/foundation/userdata/UserData.h"

namespace ZUNT::VR::Morv {

std::string UserData::ToJson() const { return Zunt::RecordJson::ToJson(*this); }

UserData UserData::CreateFromJson(std::string_view json, ReadResult* result) {
    ReadResult local;
    ReadResult& out = result ? *result : local;
    out = {};
    UserData data;
    // Blank text counts as a new document, not an error: the outcome stays Empty, as set by the
    // reset above.
    if (json.find_first_not_of(" \t\r\n") == std::string_view::npos) return data;

    Zunt::OrderedJson parsed;
    Zunt::JsonReadReport report;
    if (!Zunt::RecordJson::Parse(json, parsed, report) || !parsed.is_object()) {
        out.outcome = ReadResult::Outcome::Unparseable;
        out.problems = report.Ok() ? "the document is not a JSON object" : report.Summary();
        return UserData();
    }
    Zunt::FromJsonValue(parsed, data, report);
    out.outcome = report.Ok() ? ReadResult::Outcome::Read : ReadResult::Outcome::ReadWithProblems;
    out.problems = report.Summary();
    return data;
}

} // namespace ZUNT::VR::Morv
