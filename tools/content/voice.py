"""Spoken country names and narrations, synthesised offline.

English speaks with Festival's HTS voice `cmu_us_slt_arctic_hts` (Debian's festvox-us-slt-hts),
the most natural English voice Debian's synthesisers offer: an offline recogniser understands it
best of the candidates (tools/content/voice_clarity.py measures them). Korean and the countries'
names in their own languages speak with espeak-ng, the only offline synthesiser in Debian that has
those languages. Speech is trimmed, resampled to 48 kHz and normalised to the voice loudness
target; espeak-ng is slowed a little for young listeners, the HTS voice speaks at that pace as it is.
"""
import os
import subprocess

import numpy as np

import audio_io
import content_data

# language -> (synthesiser, voice, words a minute for espeak-ng)
VOICES = {"Korean": ("espeak-ng", "ko", 150), "English": ("festival", "cmu_us_slt_arctic_hts", None)}
PAD_S = 0.12
CLIP_PEAK = 0.99  # a decoded clip's peak must stay below this
NATIVE_SPEED_WPM = 140


def speak_espeak(text, voice, speed, scratch):
    """Raw espeak-ng samples and rate for a text spoken by an espeak-ng voice at `speed` words a minute."""
    wav = scratch + ".espeak.wav"
    subprocess.run(["espeak-ng", "-v", voice, "-s", str(speed), "-p", "50",
                    "-w", wav, "--", text], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    x, rate = audio_io.read_wav(wav)
    os.remove(wav)
    return x, rate


def speak_festival(text, voice, scratch):
    """Raw samples and rate for a text spoken by Festival's voice `voice` (its text2wave)."""
    txt, wav = scratch + ".festival.txt", scratch + ".festival.wav"
    with open(txt, "w", encoding="utf-8") as f:
        f.write(text + "\n")
    subprocess.run(["text2wave", "-eval", "(voice_%s)" % voice, txt, "-o", wav], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    x, rate = audio_io.read_wav(wav)
    os.remove(txt)
    os.remove(wav)
    return x, rate


def speak(text, synthesiser, voice, speed, scratch):
    if synthesiser == "festival":
        return speak_festival(text, voice, scratch)
    return speak_espeak(text, voice, speed, scratch)


def trim(x, rate, threshold_db=-45.0):
    """Cut leading and trailing silence and leave a short pad on both sides."""
    level = 10 ** (threshold_db / 20.0)
    loud = np.flatnonzero(np.abs(x) > level)
    if loud.size == 0:
        raise ValueError("speech synthesiser produced silence")
    pad = int(PAD_S * rate)
    return np.concatenate([np.zeros(pad), x[loud[0]:loud[-1] + 1], np.zeros(pad)])


def text_for(data_dir, language, kind, number):
    if kind == "Name":
        c = content_data.countries(data_dir)[number - 1]
        return c["nameKo"] if language == "Korean" else c["nameEn"]
    return content_data.narration(data_dir, language, kind, number)


def write_voice(out_dir, cache_dir, folder, name, text, synthesiser, voice, speed):
    """Audio/Voice/<folder>/<name>.ogg: `text` spoken, trimmed, at the app's rate and voice loudness."""
    scratch = os.path.join(cache_dir, "scratch", "%s-%s-%d" % (name, folder, os.getpid()))
    os.makedirs(os.path.dirname(scratch), exist_ok=True)
    x, rate = speak(text, synthesiser, voice, speed, scratch)
    x = audio_io.resample(trim(x, rate), rate, audio_io.RATE, scratch)
    x = audio_io.normalise(x, audio_io.TARGET_VOICE_DB)
    path = os.path.join(out_dir, "Audio", "Voice", folder, name + ".ogg")
    # The codec can overshoot a sharp consonant's peak past full scale: such a clip is encoded
    # again, half a decibel quieter each time.
    for _ in range(6):
        audio_io.write_ogg(path, x)
        if float(np.abs(audio_io.decode(path)[0]).max()) < CLIP_PEAK:
            break
        x = x * 10 ** (-0.5 / 20.0)


def write_caption(out_dir, folder, name, text):
    path = os.path.join(out_dir, "Captions", folder, name + ".txt")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text + "\n")


def build(out_dir, data_dir, cache_dir, language, kind, number):
    """Audio/Voice/<language>/<kind>_NN.ogg, plus Captions/<language>/<kind>_NN.txt for narrations."""
    name = "%s_%s" % (kind, content_data.nn(number))
    synthesise(out_dir, cache_dir, language, name, text_for(data_dir, language, kind, number), kind != "Name")


def synthesise(out_dir, cache_dir, language, name, spoken, captioned):
    """Audio/Voice/<language>/<name>.ogg speaking `spoken`, and its caption file when `captioned`."""
    write_voice(out_dir, cache_dir, language, name, spoken, *VOICES[language])
    if captioned:
        write_caption(out_dir, language, name, spoken)


def hint_text(data_dir, language, name):
    """A tracking-coach hint's words from content/Data/CoachHints.json."""
    for hint in content_data.load_json(data_dir, "CoachHints.json")["hints"]:
        if hint["name"] == name:
            return hint[language]
    raise KeyError("CoachHints.json has no hint %s" % name)


def build_hint(out_dir, data_dir, cache_dir, language, name):
    """Audio/Voice/<language>/<name>.ogg and its caption: the words the coach shows and says."""
    synthesise(out_dir, cache_dir, language, name, hint_text(data_dir, language, name), True)


def has_native_clip(entry):
    """Whether the synthesiser speaks the country's own language (its table entry names a voice)."""
    return entry["voice"] is not None


def native_clip_name(number):
    return "Native_%s" % content_data.nn(number)


def build_native(out_dir, data_dir, cache_dir, number):
    """Audio/Voice/Native/Native_NN.ogg: the country's name in its own language, in that language's
    voice; its caption Captions/Native/Native_NN.txt is the written form."""
    entry = content_data.native_names(data_dir)[number - 1]
    name = native_clip_name(number)
    write_voice(out_dir, cache_dir, "Native", name, entry.get("spoken", entry["written"]), "espeak-ng", entry["voice"],
                NATIVE_SPEED_WPM)
    write_caption(out_dir, "Native", name, entry["written"])
