"""Paths shared by the content builder's tests."""
import os
import sys

SOURCE_DIR = os.environ.get("ORVANTA_SOURCE_DIR",
                            os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..")))
BINARY_DIR = os.environ.get("ORVANTA_BINARY_DIR", os.path.join(SOURCE_DIR, "build"))
CONTENT_DIR = os.environ.get("ORVANTA_CONTENT_DIR", os.path.join(BINARY_DIR, "content"))
DATA_DIR = os.path.join(SOURCE_DIR, "content", "Data")
BUILDER_DIR = os.path.join(SOURCE_DIR, "tools", "content")

if BUILDER_DIR not in sys.path:
    sys.path.insert(0, BUILDER_DIR)

NUMBERS = range(1, 22)
LANGUAGES = ("Korean", "English")


def nn(n):
    return "%02d" % n


def content_path(*parts):
    return os.path.join(CONTENT_DIR, *parts)


def require_content(test):
    """Fail clearly when the content folder has not been built."""
    if not os.path.exists(content_path("Manifest.json")):
        test.fail("no built content at %s: build the content_assets target first" % CONTENT_DIR)
