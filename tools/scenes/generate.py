"""Generates the per-country and per-language scene files from one base file each.

  Resources/Bundles/Orvanta_<Language>/FinishParent<N>.json    information popup, 21 x 2
  Resources/Bundles/Orvanta_<Language>/Info3DCardBand<N>.json  3D card band, 21 x 2
  Resources/Bundles/Orvanta/SoundManager.json                  the sound manager
  Scenes/Main_Combine_Plane.json, Scenes/Main_Combine_Plane_Eng.json  the main scenes, with the
                                                                     flag quiz spliced in (quiz.py)
                                                                     and the jigsaw puzzle filled in (puzzle.py)
  Resources/IcePartical.json                                   the quiz's right-answer effect
  Resources/Bundles/Orvanta/PuzzleMatch.json                   the puzzle's match particle
  Scenes/Globe.json                                            the globe view, with its own sound manager
  Scenes/Coloring.json                                         the coloring mode, with its own sound manager
  Scenes/Passport.json                                         the child's passport, a page per country

Bases live in content/Templates; the country table is content/Data/Countries.json (with each name in its own language
in content/Data/NativeNames.json) and the
poster's layout (where each country's art sits) and the quiz's regions come from the content
builder; each language's popup wording is content/Data/PopupTexts.json.
"""

import argparse
import json
import math
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from coloring_scene import coloring_scene  # noqa: E402
import quiz  # noqa: E402
from expand import ExpandError, dump, expand  # noqa: E402
from puzzle import PARTICLE, add_puzzle, match_particle  # noqa: E402
import poster_hotspots  # noqa: E402

LANGUAGES = (
    {"Language": "Korean", "inEnglish": False, "MainScene": "Main_Combine_Plane"},
    {"Language": "English", "inEnglish": True, "MainScene": "Main_Combine_Plane_Eng"},
)


def with_texts(language, texts):
    """A language's scene variables joined with its popup wording from PopupTexts.json."""
    wording = texts[language["Language"]]
    return {**language, "landmarkLabel": wording["landmarkLabel"], "clothesLabel": wording["clothesLabel"],
            "cardsLabel": wording["cardsLabel"],
            "introPattern": wording["intro"]}


def intro(country, language):
    """The popup's own text, shown until a page button is pressed."""
    return language["introPattern"].format(nameKo=country["nameKo"], nameEn=country["nameEn"])

# Printed width of the poster in metres (A2 landscape); the scene's poster plane has this size.
POSTER_WIDTH = 0.594


def poster_point(layout, x, y):
    """Poster pixels (origin top-left) to the target plane: metres from the centre, x to the
    right and z up the print."""
    width, height = layout["width"], layout["height"]
    scale = POSTER_WIDTH / width
    return round((x - width / 2) * scale, 5), round((height / 2 - y) * scale, 5)


# The scene language's own language code: a country whose own language it is has no native clip there.
LANGUAGE_CODES = {"Korean": "ko", "English": "en"}


def native_clip(native, language_name):
    """The content path of a country's name in its own language, as a scene in `language_name` plays
    it on a second press; None where the synthesiser has no voice for that language or where the
    country's own language is the scene's (its usual name is that already)."""
    if native["voice"] is None or native["language"] == LANGUAGE_CODES[language_name]:
        return None
    return f"Audio/Voice/Native/Native_{native['number']:02d}.ogg"


def native_variables(native, name):
    """The written form shown beside the country's name in `name`'s language (empty where they are
    the same) and the native clip of each scene language."""
    return {"nativeWritten": native["written"],
            "nativeShown": "" if native["written"] == name else native["written"],
            "nativeClipKo": native_clip(native, "Korean"), "nativeClipEn": native_clip(native, "English")}


def country_variables(countries, natives, layout, language):
    places = {entry["number"]: entry for entry in layout["countries"]}
    out = []
    for country, native in zip(countries, natives):
        number = country["number"]
        place = places[number]
        name = country["nameEn"] if language["inEnglish"] else country["nameKo"]
        px, pz = poster_point(layout, *place["centre"])
        lx, lz = poster_point(layout, place["landmark"][0] + place["landmark"][2] / 2,
                              place["landmark"][1] + place["landmark"][3] / 2)
        fx, fz = poster_point(layout, place["figure"][0] + place["figure"][2] / 2,
                              place["figure"][1] + place["figure"][3] / 2)
        out.append({
            "N": number,
            "NN": f"{number:02d}",
            "iso": country["iso"],
            "nameKo": country["nameKo"],
            "nameEn": country["nameEn"],
            "name": name,
            **native_variables(native, name),
            "intro": intro(country, language),
            "px": px, "pz": pz, "lx": lx, "lz": lz, "fx": fx, "fz": fz,
            "plateWidth": round(place["plate"][2] * POSTER_WIDTH / layout["width"], 5),
            "plateHeight": round(place["plate"][3] * POSTER_WIDTH / layout["width"], 5),
        })
    return out


# The globe view: the Earth model's radius in scene units, the markers' height above it, and the
# layer of the markers (the orbit camera's obstruction test leaves it out).
GLOBE_RADIUS = 40.0
MARKER_LIFT = 0.6
MARKER_LAYER = 8
_TITLE = re.compile(r"^<size=\d+><color=[^>]+>(.+?)</color></size>")


def landmark_title(entry):
    """The landmark's name at the head of a catalogue entry."""
    match = _TITLE.match(entry)
    if not match:
        raise ExpandError(f"Catalogue.json: an entry does not start with its title: {entry[:40]}")
    return match.group(1)


def globe_variables(countries, catalogue):
    """Per country: where its marker sits on the globe (its real latitude and longitude; longitude
    0 faces -Z and east runs toward +X, as the sphere's texture is wrapped), the rotation that
    points the marker's forward out of the globe with its up toward north, and its titles."""
    out = []
    for country in countries:
        lat, lon = country["location"]["lat"], country["location"]["lon"]
        la, lo = math.radians(lat), math.radians(lon)
        r = GLOBE_RADIUS + MARKER_LIFT
        number = country["number"]
        out.append({
            "N": number, "NN": f"{number:02d}",
            "mx": round(r * math.cos(la) * math.sin(lo), 4),
            "my": round(r * math.sin(la), 4),
            "mz": round(-r * math.cos(la) * math.cos(lo), 4),
            "pitch": round(-lat, 4), "yaw": round(180.0 - lon, 4),
            "titleKo": f"{country['nameKo']} · {landmark_title(catalogue['FlagInfoString'][number - 1])}",
            "titleEn": f"{country['nameEn']} · {landmark_title(catalogue['FlagInfoString_Eng'][number - 1])}",
        })
    return out


def globe_scene(base, sound_manager, countries, catalogue):
    """The globe view with the sound manager's objects added."""
    scene = expand(base, {"markerLayer": MARKER_LAYER}, {"countries": globe_variables(countries, catalogue)})
    return with_sound_manager(scene, sound_manager, "Globe.json")


def with_sound_manager(scene, sound_manager, name):
    """A scene of its own (not a main scene) with the sound manager's objects added; their ids
    must not collide with the scene's."""
    ids = list(_ids(scene["objects"])) + list(_ids(sound_manager["objects"]))
    if len(ids) != len(set(ids)):
        raise ExpandError(f"{name}: object ids repeat (its own, or the sound manager's)")
    scene["objects"] += sound_manager["objects"]
    return scene


def _ids(objects):
    for obj in objects:
        if "id" in obj:
            yield obj["id"]
        yield from _ids(obj.get("children", []))


def passport_variables(countries):
    """Each country's page of the passport: seven to a row, three rows, in country order."""
    out = []
    for country in countries:
        index = country["number"] - 1
        out.append({"N": country["number"], "NN": f"{country['number']:02d}",
                    "nameKo": country["nameKo"], "nameEn": country["nameEn"],
                    "px": -540 + (index % 7) * 180, "py": 150 - (index // 7) * 196,
                    "pageId": 100 + index * 10})
    return out


def generate(templates, data, layout_file, quiz_layout_file, out):
    countries = json.loads((data / "Countries.json").read_text(encoding="utf-8"))["countries"]
    if [c["number"] for c in countries] != list(range(1, 22)):
        raise ExpandError("Countries.json: the countries must be numbered 1 to 21 in order")
    natives = json.loads((data / "NativeNames.json").read_text(encoding="utf-8"))["nativeNames"]
    if [n["number"] for n in natives] != list(range(1, 22)):
        raise ExpandError("NativeNames.json: the countries must be numbered 1 to 21 in order")
    texts = json.loads((data / "PopupTexts.json").read_text(encoding="utf-8"))
    languages = [with_texts(language, texts) for language in LANGUAGES]
    layout = json.loads(layout_file.read_text(encoding="utf-8"))
    base = {name: json.loads((templates / f"{name}.json").read_text(encoding="utf-8"))
            for name in ("FinishParent", "Info3DCardBand", "SoundManager", "Main_Combine_Plane", "Quiz", "Globe", "Coloring",
                         "Passport")}
    quiz_layout = json.loads(quiz_layout_file.read_text(encoding="utf-8"))
    catalogue = json.loads((data / "Catalogue.json").read_text(encoding="utf-8"))

    files = {}
    korean = country_variables(countries, natives, layout, languages[0])
    files["Resources/Bundles/Orvanta/SoundManager.json"] = expand(
        base["SoundManager"], {}, {"countries": korean})
    for language in languages:
        members = country_variables(countries, natives, layout, language)
        groups = {"countries": members}
        for variables in members:
            scope = {**language, **variables}
            folder = f"Resources/Bundles/Orvanta_{language['Language']}"
            files[f"{folder}/FinishParent{variables['N']}.json"] = expand(base["FinishParent"], scope, groups)
            files[f"{folder}/Info3DCardBand{variables['N']}.json"] = expand(base["Info3DCardBand"], scope, groups)
        scene = expand(base["Main_Combine_Plane"], {**language, "hotspots": poster_hotspots.hotspots(members),
                                                    "figures": poster_hotspots.figures(members)}, groups)
        quiz.attach(scene, base["Quiz"], language, quiz.with_quiz_variables(
            members, quiz_layout, lambda x, y: poster_point(layout, x, y), POSTER_WIDTH))
        files[f"Scenes/{language['MainScene']}.json"] = add_puzzle(scene, language)
    files["Resources/IcePartical.json"] = quiz.effect(base["Quiz"])
    files[f"Resources/{PARTICLE}.json"] = match_particle()
    files["Scenes/Globe.json"] = globe_scene(base["Globe"], files["Resources/Bundles/Orvanta/SoundManager.json"],
                                             countries, catalogue)
    files["Scenes/Coloring.json"] = with_sound_manager(
        coloring_scene(base["Coloring"], countries, layout_file.parent.parent.parent),
        files["Resources/Bundles/Orvanta/SoundManager.json"], "Coloring.json")
    files["Scenes/Passport.json"] = expand(base["Passport"], {}, {"countries": passport_variables(countries)})

    for relative, document in files.items():
        target = out / relative
        target.parent.mkdir(parents=True, exist_ok=True)
        text = dump(document)
        if not target.exists() or target.read_text(encoding="utf-8") != text:
            target.write_text(text, encoding="utf-8")
    return sorted(files)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--templates", type=pathlib.Path, required=True)
    parser.add_argument("--data", type=pathlib.Path, required=True)
    parser.add_argument("--layout", type=pathlib.Path, required=True)
    parser.add_argument("--quiz-layout", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()
    try:
        written = generate(args.templates, args.data, args.layout, args.quiz_layout, args.out)
    except (ExpandError, OSError, KeyError, json.JSONDecodeError) as error:
        print(f"generate: {error}", file=sys.stderr)
        return 1
    print(f"generate: {len(written)} files")
    return 0


if __name__ == "__main__":
    sys.exit(main())
