#!/usr/bin/env python3
"""Writes the packaged avatar pictures for every item of the avatar item table.

Run after adding items to resources/MasterData/master_AvatarItem.json; the files
it writes are committed. Models (covers, hands, cover accessories) are templates
built in code (game/avatar/AvatarTemplates.cpp), so only the descriptors of the
thumbnails, face textures and flags come from here:

  Images/Avatar/Thumbnails/<Category><id:06>   sprite (covers and cover accessories)
  Images/Avatar/Face/<Face>/<Face><id:06>      texture (face bases and face accessories)
  Images/Avatar/Face/Hair/Hair<id:06>_<Side>   texture (hair, front and back)
  Images/Avatar/Flag/Flag<id:06>               sprite

Sprites cut from one atlas per folder. Files this script did not write are left alone.
"""
import json
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"
CATEGORY = {10: "Cover", 11: "Hands", 12: "CoverAccessory", 13: "FaceBase", 14: "FaceHair", 15: "FaceAccessory", 16: "Flag"}
FACE = {13: "Base", 14: "Hair", 15: "Accessory"}

THUMBNAIL_ATLAS = "Images/Avatar/Thumbnails/ThumbnailAtlas"
THUMBNAIL_SIZE = 128
FLAG_ATLAS = "Images/Avatar/Flag/FlagAtlas"
FLAG_SIZE = (256, 128)
FACE_TEXTURE_SIZE = 256


def write(path, value):
    file = ROOT / path
    file.parent.mkdir(parents=True, exist_ok=True)
    text = json.dumps(value, indent=4) + "\n"
    if not file.exists() or file.read_text() != text:
        file.write_text(text)
        print("wrote", file.relative_to(ROOT))


def main():
    items = json.loads((ROOT / "MasterData/master_AvatarItem.json").read_text())
    thumbnails = []
    flags = []
    for item in items:
        item_id = item["id"]
        category = item_id // 10000
        if category not in CATEGORY:
            sys.exit(f"item {item_id} has no item category")
        if category in (10, 12):
            thumbnails.append(item_id)
        elif category in (13, 15):
            face = FACE[category]
            write(f"Images/Avatar/Face/{face}/{face}{item_id:06d}.texture.json",
                  {"width": FACE_TEXTURE_SIZE, "height": FACE_TEXTURE_SIZE, "format": "RGBA32"})
        elif category == 14:
            for side in ("Front", "Back"):
                write(f"Images/Avatar/Face/Hair/Hair{item_id:06d}_{side}.texture.json",
                      {"width": FACE_TEXTURE_SIZE, "height": FACE_TEXTURE_SIZE, "format": "RGBA32"})
        elif category == 16:
            flags.append(item_id)

    # One square cell per thumbnail, in rows of eight.
    columns = 8
    rows = max(1, -(-len(thumbnails) // columns))
    write(f"{THUMBNAIL_ATLAS}.texture.json", {"width": THUMBNAIL_SIZE * columns, "height": THUMBNAIL_SIZE * rows, "format": "RGBA32"})
    for item_id in thumbnails:
        name = CATEGORY[item_id // 10000]
        write(f"Images/Avatar/Thumbnails/{name}{item_id:06d}.sprite.json",
              {"texture": THUMBNAIL_ATLAS, "width": THUMBNAIL_SIZE, "height": THUMBNAIL_SIZE})

    rows = max(1, -(-len(flags) // 4))
    write(f"{FLAG_ATLAS}.texture.json", {"width": FLAG_SIZE[0] * 4, "height": FLAG_SIZE[1] * rows, "format": "RGBA32"})
    for item_id in flags:
        write(f"Images/Avatar/Flag/Flag{item_id:06d}.sprite.json",
              {"texture": FLAG_ATLAS, "width": FLAG_SIZE[0], "height": FLAG_SIZE[1], "pivot": [0.0, 0.5]})


if __name__ == "__main__":
    main()
