#pragma once
// The country catalogue: for each of the 21 countries a landmark text and a clothes text, in
// Korean and in English, each "<size=30><color=black>" + title + "</color></size>, " + body.
// The texts are content (Data/Catalogue.json); the controller reads them once when it is made.

#include <array>
#include <cstddef>
#include <string>

namespace orv {

class Resources;

struct Catalogue {
    // An entry holds at most this many bytes (the longest is 390): a longer one refuses the
    // file by name, as a malformed one does.
    static constexpr std::size_t kMaxEntryBytes = 4096;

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
