"""Reads the hand-written data tables in content/Data."""
import json
import os
import re

DEFAULT_DATA_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content", "Data"))
COUNTRY_COUNT = 21
LANGUAGES = ("Korean", "English")
TABLES = {  # (language, subject) -> catalogue table
    ("Korean", "Landmark"): "FlagInfoString",
    ("Korean", "Cloth"): "ClothInfoString",
    ("English", "Landmark"): "FlagInfoString_Eng",
    ("English", "Cloth"): "ClothInfoString_Eng",
}
TAG = re.compile(r"</?(size|color|b|i)(=[^>]*)?>")


def load_json(data_dir, name):
    with open(os.path.join(data_dir, name), encoding="utf-8") as f:
        return json.load(f)


def countries(data_dir=DEFAULT_DATA_DIR):
    """The countries in number order; raises if the table is not exactly 1..21."""
    table = load_json(data_dir, "Countries.json")["countries"]
    numbers = [c["number"] for c in table]
    if numbers != list(range(1, COUNTRY_COUNT + 1)):
        raise ValueError("Countries.json must list countries 1..%d in order, got %s" % (COUNTRY_COUNT, numbers))
    return table


def catalogue(data_dir=DEFAULT_DATA_DIR):
    return load_json(data_dir, "Catalogue.json")


def native_names(data_dir=DEFAULT_DATA_DIR):
    """Each country's name in its own language, in number order; raises if the table is not
    exactly 1..21 or an entry lacks its written form or language."""
    table = load_json(data_dir, "NativeNames.json")["nativeNames"]
    numbers = [entry["number"] for entry in table]
    if numbers != list(range(1, COUNTRY_COUNT + 1)):
        raise ValueError("NativeNames.json must list countries 1..%d in order, got %s" % (COUNTRY_COUNT, numbers))
    for entry in table:
        if not entry.get("written") or not entry.get("language") or "voice" not in entry:
            raise ValueError("NativeNames.json: country %d needs 'written', 'language' and 'voice'" % entry["number"])
    return table


def strip_tags(text):
    """Remove the rich-text tags the app's text element renders (<size=..>, <color=..>, <b>)."""
    return TAG.sub("", text)


def narration(data_dir, language, subject, number):
    """The spoken and captioned text of one catalogue entry: title, comma, body."""
    return strip_tags(catalogue(data_dir)[TABLES[(language, subject)]][number - 1])


def nn(number):
    return "%02d" % number
