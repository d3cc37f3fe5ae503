"""The build plan: one task per output group, each cached by a key over its inputs.

A task's key hashes its name, its arguments, the source of the modules it runs and
the external files it reads. When the key and the recorded output hashes match what is
on disk, the task is skipped, so an unchanged rebuild only hashes files.
"""
import hashlib
import importlib
import json
import os
from dataclasses import dataclass, field

import coach_art
import colour_map
import content_data
import figure_mesh
import figure_shadow
import figure_parts
import flags
import quiz_art
import sfx
import voice

HERE = os.path.dirname(os.path.abspath(__file__))
COMMON = ("tasks", "draw", "content_data")  # modules every task depends on
ART = ("figures", "landmarks")
AUDIO = ("audio_io",)
UI_NAMES = ("Home", "Mode_Clothes", "Mode_Flags", "Quiz", "Close", "TurnLeft", "TurnRight", "PuzzlePrev", "PuzzleNext",
            "QuizYes", "QuizNo", "Language_Korean", "Language_English", "SearchMarker", "FocusRing", "PopupFrame",
            "LoadingBar_Back", "LoadingBar_Fill", "Switch_Back", "Switch_Fill",
            "Button", "Title_Korean", "Title_English")
FONT_FILES = ("/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf",
              "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf")


@dataclass(frozen=True)
class Task:
    name: str
    func: str                      # "module.function"; called as function(out_dir, *args)
    args: tuple = ()
    modules: tuple = ()
    inputs: tuple = ()             # external files whose bytes affect the output
    outputs: tuple = ()            # paths relative to the content folder
    needs: tuple = field(default=("data", "cache"))  # extra arguments: data dir, cache dir


def sha256_file(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for chunk in iter(lambda: f.read(1 << 20), b""):
            h.update(chunk)
    return h.hexdigest()


def task_key(task, data_dir):
    h = hashlib.sha256()
    h.update(json.dumps([task.name, task.func, list(task.args)]).encode())
    for mod in sorted(set(COMMON + task.modules + (task.func.split(".")[0],))):
        with open(os.path.join(HERE, mod + ".py"), "rb") as f:
            h.update(f.read())
    for name in ("Countries.json", "Catalogue.json"):
        with open(os.path.join(data_dir, name), "rb") as f:
            h.update(f.read())
    for path in task.inputs:
        h.update(path.encode())
        if os.path.exists(path):
            h.update(sha256_file(path).encode())
    return h.hexdigest()


def stamp_path(cache_dir, task):
    return os.path.join(cache_dir, "stamps", task.name.replace("/", "_").replace(":", "_") + ".json")


def up_to_date(task, key, out_dir, cache_dir):
    try:
        with open(stamp_path(cache_dir, task), encoding="utf-8") as f:
            stamp = json.load(f)
    except (OSError, ValueError):
        return False
    if stamp.get("key") != key:
        return False
    for rel, digest in stamp.get("files", {}).items():
        path = os.path.join(out_dir, rel)
        if not os.path.exists(path) or sha256_file(path) != digest:
            return False
    return True


def run(task, out_dir, data_dir, cache_dir):
    """Run one task unless its outputs are current. Returns (task name, ran, {path: sha256})."""
    key = task_key(task, data_dir)
    if up_to_date(task, key, out_dir, cache_dir):
        with open(stamp_path(cache_dir, task), encoding="utf-8") as f:
            return task.name, False, json.load(f)["files"]
    module_name, func_name = task.func.split(".")
    func = getattr(importlib.import_module(module_name), func_name)
    extra = [{"data": data_dir, "cache": cache_dir}[n] for n in task.needs]
    func(out_dir, *extra, *task.args)
    files = {}
    for rel in task.outputs:
        path = os.path.join(out_dir, rel)
        if not os.path.exists(path):
            raise RuntimeError("task %s did not write %s" % (task.name, rel))
        files[rel] = sha256_file(path)
    os.makedirs(os.path.dirname(stamp_path(cache_dir, task)), exist_ok=True)
    with open(stamp_path(cache_dir, task), "w", encoding="utf-8") as f:
        json.dump({"key": key, "files": files}, f, indent=1, sort_keys=True)
    return task.name, True, files


def coloring_tasks(numbers):
    """Each country's coloring page: reference picture with its layout, the printable PDF, and the
    map that colours the country's figure from the page."""
    tasks = []
    for page in numbers:
        tasks.append(Task("coloring:png%d" % page, "coloring.build_png", (page,), ART, FONT_FILES,
                          ("Textures/Coloring/Page%d.png" % page, "Textures/Coloring/Page%d.json" % page),
                          ("data",)))
        tasks.append(Task("coloring:pdf%d" % page, "coloring.build_pdf", (page,), ART + ("poster", "worldmap"),
                          FONT_FILES, ("Print/Coloring_Page%d.pdf" % page,), ("data",)))
        tasks.append(Task("coloring:map%d" % page, "colour_map.build", (page,), ART + ("coloring", "pictures"),
                          FONT_FILES, colour_map.outputs(page), ("data",)))
    return tasks


def plan(data_dir):
    """Every task of a full build, longest first so the pool stays busy."""
    countries = content_data.countries(data_dir)
    numbers = [c["number"] for c in countries]
    natives = content_data.native_names(data_dir)
    nn = content_data.nn
    tasks = [
        Task("poster:png", "poster.build_png", (), ART + ("worldmap",), FONT_FILES,
             ("Textures/Poster/Poster.png", "Textures/Poster/PosterPreview.png", "Textures/Poster/PosterLayout.json")),
        Task("poster:A2", "poster.build_pdf", ("A2",), ART + ("worldmap",), FONT_FILES, ("Print/Poster_A2.pdf",)),
        Task("poster:A3", "poster.build_pdf", ("A3",), ART + ("worldmap",), FONT_FILES, ("Print/Poster_A3.pdf",)),
        Task("jigsaw", "jigsaw.build", (), (), (),
             tuple("Textures/Puzzle/Pieces/Piece_%d.png" % k for k in range(1, 10)) + ("Textures/Puzzle/Pieces/Outline.png",),
             ()),
        Task("globe", "globe.build", (), ("worldmap",), (), ("Textures/Globe/Earth.png", "Textures/Globe/EarthPreview.png")),
        Task("globe:space", "globe.build_space", (), ("worldmap",), (),
             tuple("Textures/Globe/%s.png" % n for n in ("Stars", "Moon", "Shadow", "Pin")), ()),
        Task("ui", "ui_art.build", (), (), FONT_FILES, tuple("Textures/UI/%s.png" % n for n in UI_NAMES), ()),
        Task("music:ambient", "music.build_ambient", (), AUDIO + ("synth",), (), ("Audio/Music/Ambient.ogg",), ()),
        Task("quiz:sprites", "quiz_art.build_sprites", (), (), (), quiz_art.SPRITES, ()),
        Task("quiz:layout", "quiz_art.build_layout", (), ART + ("poster", "worldmap"), (), (quiz_art.LAYOUT,), ("data",)),
    ]
    tasks.append(Task("coloring:shadow", "figure_shadow.build", (), (), (), figure_shadow.outputs(), ()))
    tasks.append(Task("coach:art", "coach_art.build", (), ("ui_art",), (), tuple("Textures/UI/%s.png" % n for n in coach_art.HINTS),
                      ()))
    tasks.append(Task("turn:art", "turn_art.build", (), ("coach_art", "ui_art"), (), ("Textures/UI/TurnDevice.png",), ()))
    for language in content_data.LANGUAGES:
        for name in coach_art.HINTS:
            tasks.append(Task("voice:%s:%s" % (language, name), "voice.build_hint", (language, name), AUDIO,
                              (os.path.join(data_dir, "CoachHints.json"),),
                              ("Audio/Voice/%s/%s.ogg" % (language, name), "Captions/%s/%s.txt" % (language, name))))
    tasks += coloring_tasks(numbers)
    for n in numbers:
        iso = countries[n - 1]["iso"]
        for language in content_data.LANGUAGES:
            for kind in ("Landmark", "Cloth"):
                tasks.append(Task("voice:%s:%s:%d" % (language, kind, n), "voice.build", (language, kind, n),
                                  AUDIO, (), ("Audio/Voice/%s/%s_%s.ogg" % (language, kind, nn(n)),
                                              "Captions/%s/%s_%s.txt" % (language, kind, nn(n)))))
            tasks.append(Task("voice:%s:Name:%d" % (language, n), "voice.build", (language, "Name", n), AUDIO, (),
                              ("Audio/Voice/%s/Name_%s.ogg" % (language, nn(n)),)))
        if voice.has_native_clip(natives[n - 1]):
            name = voice.native_clip_name(n)
            tasks.append(Task("voice:Native:%d" % n, "voice.build_native", (n,), AUDIO,
                              (os.path.join(data_dir, "NativeNames.json"),),
                              ("Audio/Voice/Native/%s.ogg" % name, "Captions/Native/%s.txt" % name)))
        tasks.append(Task("music:%d" % n, "music.build_country", (n,), AUDIO + ("synth",), (),
                          ("Audio/Music/Country_%s.ogg" % nn(n),), ()))
        tasks.append(Task("puzzle:%d" % n, "pictures.build_puzzle", (n,), ART, (),
                          ("Textures/Puzzle/Puzzle_%s.png" % nn(n),), ("data",)))
        tasks.append(Task("card:%d" % n, "pictures.build_card", (n,), ART + ("flags",),
                          FONT_FILES + (flags.svg_path(iso),), ("Textures/Cards/Card_%s.png" % nn(n),)))
        tasks.append(Task("art:%d" % n, "pictures.build_art", (n,), ART + ("figure_parts",), (),
                          ("Textures/Art/Figure_%s.png" % nn(n), "Textures/Art/Landmark_%s.png" % nn(n))
                          + tuple("Textures/Art/Figure_%s_%s.png" % (nn(n), part) for part in figure_parts.PARTS),
                          ("data",)))
        tasks.append(Task("mesh:%d" % n, "figure_mesh.build", (n,), ART + ("figure_parts", "pictures", "colour_map"), (),
                          figure_mesh.outputs(n), ()))
        tasks.append(Task("flag:%d" % n, "flags.build", (n,), (), (flags.svg_path(iso),),
                          ("Textures/Flags/Flag_%s.png" % nn(n),), ("data",)))
        tasks.append(Task("quiz:%d" % n, "quiz_art.build_country", (n,), ART + ("poster", "worldmap"), FONT_FILES,
                          quiz_art.country_outputs(n), ("data",)))
    for name in sfx.SOUNDS:
        tasks.append(Task("sfx:%s" % name, "sfx.build", (name,), AUDIO + ("synth",), (),
                          ("Audio/Sfx/%s.ogg" % name,), ()))
    return tasks

