"""The data tables: the 21 countries and the four catalogue tables in the entry format."""
import json
import os
import re
import tempfile
import unittest

from support import DATA_DIR
import content_data

LANDMARK_KO = ["자유의 여신상", "치첸이트사 신전", "예수상", "에펠탑", "풍차", "산토리니", "하이델베르크 성",
               "아샨티 전통 건축물", "세렝게티 국립공원", "부르즈 칼리파", "크렘린 궁전", "만리장성", "경복궁",
               "호치민 마우솔레움", "따만 아윤 사원", "오사카 성", "시드니 오페라 하우스", "빅 벤", "모아이",
               "시엔 타워", "피사의 탑"]
LANDMARK_EN = ["Statue of Liberty", "Chichen Itza Temple", "Christ the Redeemer", "Eiffel Tower", "windmill",
               "Santorini", "Heidelberg Castle", "Asante Traditional Buildings", "Serengeti National Park",
               "Burj Khalifa", "Grand Kremlin Palace", "Great Wall of China", "Gyeongbok Palace",
               "Ho Chi Minh Mausoleum", "Taman Ayun Temple", "Osaka Castle", "Sydney Opera House", "Big Ben", "Moai",
               "CN Tower", "Leaning Tower of Pisa "]
NAMES_KO = ["미국", "멕시코", "브라질", "프랑스", "네덜란드", "그리스", "독일", "가나", "케냐", "중동", "러시아", "중국",
            "한국", "베트남", "인도네시아", "일본", "호주", "영국", "칠레", "캐나다", "이탈리아"]
FLAGS = ["us", "mx", "br", "fr", "nl", "gr", "de", "gh", "ke", "ae", "ru", "cn", "kr", "vn", "id", "jp", "au", "gb",
         "cl", "ca", "it"]
ENTRY = re.compile(r"^<size=30><color=black>(.*?)</color></size>, (.+)$", re.S)
LENGTHS = {"Korean": (138, 211), "English": (258, 527)}


def utf16_units(s):
    return len(s.encode("utf-16-le")) // 2


class CatalogueTest(unittest.TestCase):
    def setUp(self):
        self.catalogue = content_data.catalogue(DATA_DIR)

    def expected_titles(self, table):
        return {"FlagInfoString": LANDMARK_KO, "FlagInfoString_Eng": LANDMARK_EN,
                "ClothInfoString": [n + " 전통 의상" for n in NAMES_KO],
                "ClothInfoString_Eng": ["Traditional Clothes"] * 21}[table]

    def test_tables_have_exact_titles_and_format(self):
        self.assertEqual(sorted(self.catalogue), sorted(content_data.TABLES.values()))
        for (language, _), table in content_data.TABLES.items():
            entries = self.catalogue[table]
            self.assertEqual(len(entries), 21, table)
            for number, (entry, title) in enumerate(zip(entries, self.expected_titles(table)), 1):
                with self.subTest(table=table, number=number):
                    m = ENTRY.match(entry)
                    self.assertIsNotNone(m, entry[:60])
                    self.assertEqual(m.group(1), title)
                    body = m.group(2)
                    self.assertNotIn("\n", entry)
                    self.assertNotIn("<", body)
                    self.assertEqual(body, body.strip())
                    low, high = LENGTHS[language]
                    self.assertTrue(low <= utf16_units(entry) <= high, utf16_units(entry))

    def test_title_quirks_are_kept(self):
        self.assertIn("<color=black>windmill</color>", self.catalogue["FlagInfoString_Eng"][4])
        self.assertIn("<color=black>Leaning Tower of Pisa </color>", self.catalogue["FlagInfoString_Eng"][20])

    def test_korean_and_english_bodies_give_the_same_years(self):
        year = re.compile(r"(?<!\d)(1[0-9]{3}|20[0-2][0-9])(?!\d)")
        plain = lambda s: re.sub(r"(\d),(\d{3})", r"\1\2", s)  # "2,000" -> "2000"
        for ko_table, en_table in (("FlagInfoString", "FlagInfoString_Eng"), ("ClothInfoString", "ClothInfoString_Eng")):
            for number, (ko, en) in enumerate(zip(self.catalogue[ko_table], self.catalogue[en_table]), 1):
                with self.subTest(table=ko_table, number=number):
                    self.assertEqual(sorted(year.findall(plain(ko))), sorted(year.findall(plain(en))))


class CountriesTest(unittest.TestCase):
    def test_numbers_names_and_flags(self):
        table = content_data.countries(DATA_DIR)
        self.assertEqual([c["nameKo"] for c in table], NAMES_KO)
        self.assertEqual([c["iso"] for c in table], FLAGS)
        for c in table:
            with self.subTest(number=c["number"]):
                self.assertTrue(os.path.exists("/usr/share/iso-flags-svg/country-4x3/%s.svg" % c["iso"]))
                self.assertIn(c["iso"].upper(), c["mapCodes"])
                for key in ("poster", "location"):
                    self.assertTrue(-180 <= c[key]["lon"] <= 180 and -64 <= c[key]["lat"] <= 84)

    def test_table_out_of_order_is_rejected(self):
        with tempfile.TemporaryDirectory() as tmp:
            with open(os.path.join(DATA_DIR, "Countries.json"), encoding="utf-8") as f:
                data = json.load(f)
            data["countries"][0], data["countries"][1] = data["countries"][1], data["countries"][0]
            with open(os.path.join(tmp, "Countries.json"), "w", encoding="utf-8") as f:
                json.dump(data, f)
            with self.assertRaises(ValueError):
                content_data.countries(tmp)


class StripTagsTest(unittest.TestCase):
    def test_cases(self):
        cases = [("<size=30><color=black>경복궁</color></size>, 본문", "경복궁, 본문"),
                 ("<b>bold</b> and <color=#ff0000>red</color>", "bold and red"),
                 ("a < b and c > d", "a < b and c > d"),
                 ("no tags", "no tags")]
        for raw, plain in cases:
            self.assertEqual(content_data.strip_tags(raw), plain)


class NarrationTest(unittest.TestCase):
    def test_a_body_that_opens_with_its_title_is_said_alone(self):
        cases = [("Sydney Opera House", "The Sydney Opera House is a famous theater.", "English", True),
                 ("Moai", "The moai are giant statues.", "English", True),
                 ("Chichen Itza Temple", "Chichen Itza is an old city.", "English", True),
                 ("Big Ben", "Big Bend is elsewhere.", "English", False),
                 ("Traditional Clothes", "Many people came to America.", "English", False),
                 ("Traditional Clothes", "Traditional Dutch clothes are bright.", "English", True),
                 ("Traditional Clothes", "The traditional dress of Vietnam.", "English", False),
                 ("windmill", "Much of the Netherlands lies low.", "English", False),
                 ("경복궁", "경복궁은 조선의 궁궐이에요.", "Korean", True),
                 ("크렘린 궁전", "크렘린 대궁전은 모스크바에 있어요.", "Korean", True),
                 ("미국 전통 의상", "미국에는 사람이 많아요.", "Korean", False),
                 ("베트남 전통 의상", "베트남의 전통 의상은 아오자이예요.", "Korean", True)]
        for title, body, language, said_alone in cases:
            with self.subTest(title=title, body=body):
                self.assertEqual(content_data.opens_with_title(title, body, language), said_alone)

    def test_narrations_name_their_subject_once(self):
        self.assertEqual(content_data.narration(DATA_DIR, "English", "Landmark", 17)[:27],
                         "The Sydney Opera House is a")
        self.assertTrue(content_data.narration(DATA_DIR, "English", "Cloth", 1).startswith(
            "Traditional Clothes, Many people"))
        for language in content_data.LANGUAGES:
            for subject in ("Landmark", "Cloth"):
                for number in range(1, 22):
                    text = content_data.narration(DATA_DIR, language, subject, number)
                    self.assertNotIn("<", text)
                    head, _, rest = text.partition(", ")
                    if rest:
                        self.assertFalse(content_data.opens_with_title(head, rest, language), text[:60])


if __name__ == "__main__":
    unittest.main()
