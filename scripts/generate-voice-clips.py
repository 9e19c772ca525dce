#!/usr/bin/env python3
"""Speaks every voice clip that the master data names into a WAV file.

The text tables name each guide line's clip (`CLIP_...` keys, whose value is
the clip's name under Audio/Navigator). No recorded voice is packaged, so the
build makes the clips: each clip's Japanese line is read into kana by kakasi
(espeak-ng's Japanese voice reads kana only) and spoken by espeak-ng:

  <out>/Audio/Navigator/<clip name>.wav

A clip whose line, voice and tools are unchanged since the last run is kept;
clips no longer named are removed. The output folder belongs to this script.

Each clip VO_ELSU_NNNN is what the voice bank's event PLAY_VO_ELSU_NNNN plays,
so the event must last as long as the clip: an event shorter than its clip cuts
the line off, a longer one keeps the guide waiting for an end that the line's
own watch gave up on. With --voice-bank the script compares the bank's lengths
with the clips and names each one that differs; --update-voice-bank writes the
clips' lengths into the bank (the committed bank then matches the clips this
machine kind's espeak-ng speaks).

  generate-voice-clips.py --master-data resources/MasterData --out build/debug/generated-resources
  generate-voice-clips.py ... --voice-bank resources/Sound/Voice.json [--update-voice-bank]
"""
import argparse
import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import time
import wave

LANGUAGE = "ja"
VOICE = "ja"
CLIP_FOLDER = "Audio/Navigator"
MANIFEST = "voice-clips.manifest.json"
NO_CLIP = {"", "0"}
SAFE_CLIP_NAME = re.compile(r"^[A-Za-z0-9_\-]+$")

# (table, clip field, text field): which line each clip speaks.
CLIP_TEXT_FIELDS = [
    ("NavigatorSpeechAction", "audioClipName", "rawText"),
    ("FishingPlayer", "audioClipName", "name"),
    ("Fish", "nameAudioClipName", "name"),
    ("Fish", "fishingResultAudioClipName", "fishingResultText"),
    ("Event", "nameAudioClip", "name"),
    ("Event", "messageAudioClip", "messageRawText"),
    ("Event", "fishingStartMesageAudioClip", "fishingStartMessageText"),
    ("Rod", "nameAudioClipName", "name"),
    ("Bait", "nameAudioClipName", "name"),
]


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def spoken_text(text):
    """The line as it is said: no placeholders (a name is spoken by its own clip), no markup."""
    text = text.replace("<br>", " ")
    text = re.sub(r"<[^>]*>", "", text)
    text = re.sub(r"\{\d+[^}]*\}", "", text)
    return " ".join(text.split())


def collect_clips(master_data):
    """Clip name -> the Japanese line it speaks, in table order."""
    texts = {row["id"]: row["value"] for row in load_json(master_data / LANGUAGE / "master_LocalizedData.json")}
    clips = {}
    problems = []
    for table, clip_field, text_field in CLIP_TEXT_FIELDS:
        path = master_data / f"master_{table}.json"
        for record in load_json(path):
            clip_key = record.get(clip_field, "")
            name = texts.get(clip_key, clip_key if clip_key in NO_CLIP else None)
            if name is None:
                problems.append(f"{path.name}: clip key {clip_key!r} has no {LANGUAGE} text")
                continue
            if name in NO_CLIP:
                continue
            if not SAFE_CLIP_NAME.match(name):
                problems.append(f"{path.name}: clip name {name!r} is not a plain file name")
                continue
            line = spoken_text(texts.get(record.get(text_field, ""), ""))
            if name in clips and clips[name] != line:
                # One clip, two lines: the first one read keeps the clip.
                continue
            clips.setdefault(name, line)
    # Every clip the text table names gets a file, even one no record uses yet.
    for key, name in texts.items():
        if key.startswith("CLIP_") and name not in NO_CLIP and SAFE_CLIP_NAME.match(name):
            clips.setdefault(name, "")
    return clips, problems


def to_kana(lines):
    """Kanji read into hiragana, one output line per input line."""
    if not lines:
        return []
    joined = "\n".join(lines) + "\n"
    result = subprocess.run(["kakasi", "-JH", "-i", "utf8", "-o", "utf8"], input=joined.encode("utf-8"),
                            stdout=subprocess.PIPE, check=True)
    out = result.stdout.decode("utf-8").split("\n")
    if len(out) < len(lines):
        raise RuntimeError("kakasi returned fewer lines than it was given")
    return out[: len(lines)]


def tool_version(command):
    try:
        return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT).stdout.decode(
            "utf-8", "replace").strip()
    except OSError:
        return ""


def speak(kana, wav):
    """One clip; an empty line becomes a short silence so every clip exists and reads as a clip."""
    tmp = wav.with_suffix(".wav.part")
    text = kana if kana.strip() else "、"
    subprocess.run(["espeak-ng", "-v", VOICE, "-w", str(tmp), "--stdin"], input=text.encode("utf-8"),
                   stdout=subprocess.DEVNULL, check=True)
    os.replace(tmp, wav)


VOICE_EVENT_PREFIX = "PLAY_"
BANK_LENGTH = re.compile(r'(\{"name": "(PLAY_VO_[A-Za-z0-9_]+)", "length": )([0-9.]+)(\})')
# Lengths are kept to the hundredth of a second, rounded up so the event never ends before its clip.
LENGTH_STEP = 0.01


def clip_length(path):
    with wave.open(str(path), "rb") as w:
        return w.getnframes() / float(w.getframerate())


def bank_length(seconds):
    steps = int(seconds / LENGTH_STEP + 0.999999)
    return round(max(1, steps) * LENGTH_STEP, 2)


def check_voice_bank(bank_path, folder, update):
    """The voice events whose length differs from their clip's; with update, the bank rewritten to match."""
    text = bank_path.read_text(encoding="utf-8")
    differing = []

    def mend(match):
        clip = folder / (match.group(2)[len(VOICE_EVENT_PREFIX):] + ".wav")
        if not clip.is_file():
            return match.group(0)
        wanted = bank_length(clip_length(clip))
        if abs(float(match.group(3)) - wanted) < LENGTH_STEP / 2:
            return match.group(0)
        differing.append(f"{match.group(2)} lasts {match.group(3)} s, its clip {wanted} s")
        return f"{match.group(1)}{wanted}{match.group(4)}"

    mended = BANK_LENGTH.sub(mend, text)
    if update and mended != text:
        tmp = bank_path.with_suffix(".part")
        tmp.write_text(mended, encoding="utf-8")
        os.replace(tmp, bank_path)
    return differing


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--master-data", required=True, type=pathlib.Path)
    parser.add_argument("--out", required=True, type=pathlib.Path, help="the generated resource root")
    parser.add_argument("--stamp", type=pathlib.Path, help="touched when every clip is written")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("--voice-bank", type=pathlib.Path, help="the voice bank whose event lengths must match the clips")
    parser.add_argument("--update-voice-bank", action="store_true", help="write the clips' lengths into the voice bank")
    args = parser.parse_args()

    for tool in ("espeak-ng", "kakasi"):
        if not shutil.which(tool):
            sys.exit(f"generate-voice-clips: {tool} is missing; run scripts/install-deps.sh")

    start = time.monotonic()
    clips, problems = collect_clips(args.master_data)
    for problem in problems:
        print(f"generate-voice-clips: {problem}", file=sys.stderr)

    folder = args.out / CLIP_FOLDER
    folder.mkdir(parents=True, exist_ok=True)
    manifest_path = args.out / MANIFEST
    try:
        manifest = load_json(manifest_path)
    except (OSError, ValueError):
        manifest = {}

    tools = tool_version(["espeak-ng", "--version"]) + "|" + VOICE
    names = list(clips)
    kana = dict(zip(names, to_kana([clips[n] for n in names])))
    wanted = {}
    todo = []
    for name in names:
        key = hashlib.sha256((tools + "|" + kana[name]).encode("utf-8")).hexdigest()
        wanted[name] = key
        if manifest.get(name) != key or not (folder / f"{name}.wav").is_file():
            todo.append(name)

    # Files of clips the tables no longer name.
    for old in folder.glob("*.wav"):
        if old.stem not in wanted:
            old.unlink()
    for part in folder.glob("*.part"):
        part.unlink()

    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(speak, kana[n], folder / f"{n}.wav"): n for n in todo}
        for future in concurrent.futures.as_completed(futures):
            try:
                future.result()
            except (OSError, subprocess.CalledProcessError) as e:
                failed.append(futures[future])
                print(f"generate-voice-clips: {futures[future]}: {e}", file=sys.stderr)

    for name in failed:
        wanted.pop(name, None)
    tmp = manifest_path.with_suffix(".part")
    tmp.write_text(json.dumps(wanted, indent=0, sort_keys=True), encoding="utf-8")
    os.replace(tmp, manifest_path)
    print(f"generate-voice-clips: {len(clips)} clips, {len(todo) - len(failed)} spoken, "
          f"{len(failed)} failed, {time.monotonic() - start:.1f} s")
    if failed:
        sys.exit(1)
    if args.voice_bank:
        differing = check_voice_bank(args.voice_bank, folder, args.update_voice_bank)
        if differing and args.update_voice_bank:
            print(f"generate-voice-clips: {len(differing)} voice events of {args.voice_bank} now last as long as their clips")
        elif differing:
            print(f"generate-voice-clips: {len(differing)} voice events of {args.voice_bank} do not last as long as their clips "
                  f"(the guide would cut lines or wait past them), e.g. {differing[0]}; "
                  f"run scripts/generate-voice-clips.py with --update-voice-bank", file=sys.stderr)
    if args.stamp:
        args.stamp.parent.mkdir(parents=True, exist_ok=True)
        args.stamp.touch()


if __name__ == "__main__":
    main()
