#!/usr/bin/env python3
"""Writes the packaged descriptors of the lobby's interface sprites.

The lobby loads its interface pictures by image name under Images/UI: the area,
bait and unlock icons, the grade stars, the encyclopedia's rarity backgrounds,
two pictures per competition event, the fish-type icons and the pictures of the
first-visit hint pages. Run after adding competition events or hint pages to
the master data; the files it writes are committed. Every sprite is cut from one
atlas, Images/UI/LobbyUIAtlas. Files this script did not write are left alone.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parent.parent / "resources"
MASTER = ROOT / "MasterData"
UI = ROOT / "Images" / "UI"
ATLAS = "Images/UI/LobbyUIAtlas"
LANGUAGES = ["ja", "zh-tw", "ko", "en"]
COMPETITION = 2


def names():
    listed = ["Icon_AreaType_Rever", "Icon_AreaType_Sea", "Icon_AreaType_RiverSea", "Icon_BaitType_Lure",
              "Icon_BaitType_Bait", "Icon_UnlockItemCategory_Rod", "Icon_UnlockItemCategory_Bait", "Icon_star_S_on",
              "Icon_star_S_off"]
    for rarity in range(1, 6):
        listed += [f"Base_Rarity_S_{rarity:02d}", f"Base_Rarity_L_{rarity:02d}"]
    for event in json.loads((MASTER / "master_Event.json").read_text()):
        if event.get("type") == COMPETITION:
            listed += [f"imageDynamic_place{event['id']:03d}",
                       f"Competition_PrizeImg/image_CompetitionVisual_{event['id']:03d}"]
    listed += [f"Icon_FishType_{kind:02d}" for kind in range(1, 8)]
    # A hint page's picture is a text of its language: every language's names are packaged.
    for language in LANGUAGES:
        texts = {row["id"]: row["value"] for row in json.loads((MASTER / language / "master_LocalizedData.json").read_text())}
        for page in json.loads((MASTER / "master_Annotation.json").read_text()):
            listed.append(texts.get(page["imageName"], page["imageName"]))
    unique = []
    for name in listed:
        if name and name not in unique:
            unique.append(name)
    return unique


def main():
    UI.mkdir(parents=True, exist_ok=True)
    (UI / "LobbyUIAtlas.texture.json").write_text(json.dumps({"width": 2048, "height": 2048, "format": "RGBA32"}, indent=4) + "\n")
    for name in names():
        path = UI / f"{name}.sprite.json"
        path.parent.mkdir(parents=True, exist_ok=True)
        size = [512, 288] if name.startswith(("Annotation_", "Competition_PrizeImg/")) else [128, 128]
        path.write_text(json.dumps({"texture": ATLAS, "width": size[0], "height": size[1], "pivot": [0.5, 0.5]}, indent=4) + "\n")


if __name__ == "__main__":
    main()
