#!/usr/bin/env python3
"""Writes framework/core/sound/SoundIds.h from the sound banks in resources/Sound.

Every event of every bank, the banks themselves (one per file, Init first), and
the busses, game parameters, states and switches the Init bank declares get a
constant: the middleware's id of the item's name (32-bit FNV-1 of the name in
lower case, as Platform::SoundNameToId computes it). Run after changing a bank
file; the header it writes is committed. With --check it writes nothing and
fails when the committed header is not what the banks give.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOUND = ROOT / "resources" / "Sound"
HEADER = ROOT / "framework" / "core" / "sound" / "SoundIds.h"
INIT = "Init"


def sound_id(name):
    value = 2166136261
    for byte in name.lower().encode("ascii"):
        value = (value * 16777619) & 0xFFFFFFFF
        value ^= byte
    return value


def entry_name(name):
    entry = name.upper().replace(" ", "_")
    return "_" + entry if entry[:1].isdigit() else entry


def by_name(names):
    return sorted(names, key=str.lower)


def read_banks():
    banks = {path.stem: json.loads(path.read_text()) for path in SOUND.glob("*.json")}
    if INIT not in banks:
        sys.exit(f"{SOUND / (INIT + '.json')} is missing: it declares the busses, parameters, states and switches")
    return banks


def list_macro(group, names):
    lines = [f"#define ZUNT_VR_SOUND_IDS_{group}(X) \\"]
    rows = [f'    X({entry_name(name)}, "{name}", {sound_id(name)}U)' for name in names]
    lines += [row + " \\" for row in rows[:-1]] + rows[-1:]
    return "\n".join(lines) + "\n"


def group_struct(kind, item, groups):
    """STATES / SWITCHES: one struct per group, its GROUP id and one id per value."""
    out = [f"    struct {kind} {{", f"        {kind}() = delete;"]
    for group in by_name(groups):
        g = entry_name(group)
        out += [f"        struct {g} {{",
                f"            {g}() = delete;",
                f"            static constexpr uint32_t GROUP = {sound_id(group)}U; // {group.lower()}",
                f"            struct {item} {{",
                f"                {item}() = delete;"]
        out += [f"                static constexpr uint32_t {entry_name(value)} = {sound_id(value)}U; // {value.lower()}"
                for value in by_name(groups[group])]
        out += ["            };", "        };"]
    out.append("    };")
    return "\n".join(out) + "\n"


def constants_struct(kind, macro):
    return (f"    struct {kind} {{\n"
            f"        {kind}() = delete;\n"
            f"        ZUNT_VR_SOUND_IDS_{macro}(ZUNT_VR_SOUND_ID_CONSTANT)\n"
            f"    }};\n")


def header(banks):
    init = banks[INIT]
    events = by_name(event["name"] for bank in banks.values() for event in bank.get("events", []))
    bank_names = [INIT] + by_name(name for name in banks if name != INIT)
    groups = [("EVENTS", events), ("BANKS", bank_names), ("BUSSES", by_name(init.get("busses", []))),
              ("GAME_PARAMETERS", by_name(init.get("parameters", [])))]
    text = """#pragma once

// The ids of the sound project: its events, banks, buses, game parameters,
// states and switches, written by scripts/generate-sound-ids.py from the banks
// in resources/Sound: change a bank and run it, do not edit by hand. Each id is
// the middleware's hash of the item's name in lower case
// (Platform::SoundNameToId); an entry is named after its item in upper case,
// blanks turned into underscores and a leading underscore before a digit.
//
// The lists are also kept as X(ENTRY, "project name", id) macros so that
// tools and tests can walk every entry of a group.

#include <cstdint>

"""
    text += "\n".join(list_macro(group, names) for group, names in groups)
    text += """
namespace ZUNT::VR {

#define ZUNT_VR_SOUND_ID_CONSTANT(entry, name, id) static constexpr uint32_t entry = id;

/// Constants only: one nested group per kind of sound item.
struct SoundIds {
    SoundIds() = delete;

"""
    text += "\n".join(constants_struct(group, group) for group, _ in groups)
    text += "\n" + group_struct("STATES", "STATE", init.get("states", {}))
    text += "\n" + group_struct("SWITCHES", "SWITCH", init.get("switches", {}))
    text += """};

#undef ZUNT_VR_SOUND_ID_CONSTANT

} // namespace ZUNT::VR
"""
    return text


def main():
    text = header(read_banks())
    if "--check" in sys.argv[1:]:
        if HEADER.read_text() != text:
            sys.exit(f"{HEADER.relative_to(ROOT)} is not what the banks in resources/Sound give: "
                     "run scripts/generate-sound-ids.py and commit the header")
        return
    HEADER.write_text(text)


if __name__ == "__main__":
    main()
