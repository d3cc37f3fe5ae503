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


ENTRY = re.compile(r"^<size=\d+><color=[^>]*>(.*?)</color></size>,\s*(.*)$", re.S)
LEADING_ARTICLE = re.compile(r"^the\s+", re.I)


def opens_with_title(title, body, language):
    """Whether `body` begins by naming its own `title`, ignoring case and a leading "The": the
    title's words in order among the body's first words ("Traditional Dutch clothes" for
    "Traditional Clothes"), or all its words but the last opening the body ("Chichen Itza is..."
    for "Chichen Itza Temple"; in English only when two words or more are left, so "Big" never
    stands for "Big Ben"). English words match whole; a Korean word may carry its particle
    ("경복궁은" names "경복궁")."""
    def words(text):
        return [w.strip(".,;:'\"!?") for w in LEADING_ARTICLE.sub("", text.strip()).lower().split()]

    def same(title_word, body_word):
        return body_word == title_word if language == "English" else body_word.startswith(title_word)

    named, opening = words(title), words(body)
    if not named:
        return False
    rest = iter(opening[:len(named) + 1])
    if all(any(same(w, b) for b in rest) for w in named):
        return True
    shortened = named[:-1]
    return (len(shortened) >= (2 if language == "English" else 1) and len(opening) >= len(shortened)
            and all(same(w, b) for w, b in zip(shortened, opening)))


def narration(data_dir, language, subject, number):
    """The spoken and captioned text of one catalogue entry: title, comma, body; only the body
    when the body opens with the title, so the name is said once."""
    entry = catalogue(data_dir)[TABLES[(language, subject)]][number - 1]
    m = ENTRY.match(entry)
    if m is None:
        return strip_tags(entry)
    title, body = strip_tags(m.group(1)), strip_tags(m.group(2))
    return body if opens_with_title(title, body, language) else "%s, %s" % (title.strip(), body)


def nn(number):
    return "%02d" % number
