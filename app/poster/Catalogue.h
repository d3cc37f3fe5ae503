#pragma once
// The country catalogue: for each of the 21 countries a landmark text and a clothes text, in
// Korean and in English, each "<size=30><color=black>" + title + "</color></size>, " + body.
// The texts are content (Data/Catalogue.json); the controller reads them once when it is made.

#include <array>
#include <string>

namespace orv {

class Resources;

struct Catalogue {
    std::array<std::string, 21> FlagInfoString;      // landmark, Korean
    std::array<std::string, 21> ClothInfoString;     // clothes, Korean
    std::array<std::string, 21> FlagInfoString_Eng;  // landmark, English
    std::array<std::string, 21> ClothInfoString_Eng; // clothes, English

    // Missing or malformed data is logged and leaves the tables empty.
    static Catalogue Load(Resources& resources);
};

// Length in UTF-16 code units, which sets the height of a popup's text area.
int Utf16Length(const std::string& utf8);

}  // namespace orv
