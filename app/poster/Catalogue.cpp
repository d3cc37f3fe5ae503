/*
 * Turns one JSON resource into the four text tables, all or nothing: a table that fails a check
 * discards those already filled. Load hands its result back by value and reports a malformed file
 * through the log, so the caller then sees empty strings. Utf16Length stands apart and measures a
 * text by its UTF-8 lead bytes alone.
 */
#include "app/poster/Catalogue.h"

#include <nlohmann/json.hpp>

#include "engine/diag/Log.h"
#include "engine/scene/Resources.h"

namespace orv {

Catalogue Catalogue::Load(Resources& resources) {
    Catalogue catalogue;
    const auto text = resources.ReadText("Data/Catalogue.json");
    if (!text) return catalogue;
    // The false turns parse exceptions off: bad text gives a discarded value, tested next.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("Data/Catalogue.json: not valid JSON (damaged or cut short)");
        return catalogue;
    }
    struct Table {
        const char* key;
        std::array<std::string, 21>* strings;
    };
    const Table tables[] = {{"FlagInfoString", &catalogue.FlagInfoString},
                            {"ClothInfoString", &catalogue.ClothInfoString},
                            {"FlagInfoString_Eng", &catalogue.FlagInfoString_Eng},
                            {"ClothInfoString_Eng", &catalogue.ClothInfoString_Eng}};
    for (const Table& table : tables) {
        // The order matters: indexing a const json object with a missing key is undefined, so
        // contains must pass first.
        const bool valid = json.is_object() && json.contains(table.key) && json[table.key].is_array() &&
                           json[table.key].size() == 21;
        if (!valid) {
            Log::Error("Data/Catalogue.json: '", table.key, "' must be an array of 21 strings");
            // A fresh Catalogue, because earlier tables may already be filled.
            return Catalogue{};
        }
        for (std::size_t i = 0; i < 21; ++i) {
            const auto& entry = json[table.key][i];
            if (!entry.is_string()) {
                Log::Error("Data/Catalogue.json: ", table.key, "[", i, "] is not a string");
                return Catalogue{};
            }
            if (entry.get_ref<const std::string&>().size() > kMaxEntryBytes) {
                Log::Error("Data/Catalogue.json: ", table.key, "[", i, "] is longer than the ", kMaxEntryBytes,
                           " bytes an entry may hold");
                return Catalogue{};
            }
            (*table.strings)[i] = entry.get<std::string>();
        }
    }
    return catalogue;
}

int Utf16Length(const std::string& utf8) {
    int units = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The text must be valid UTF-8, since continuation bytes are skipped unchecked. A Korean
        // syllable (lead 0xEA, 3 bytes) counts 1, an emoji (lead 0xF0, 4 bytes) counts 2.
        const std::size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        units += bytes == 4 ? 2 : 1;  // code points beyond the basic plane take a surrogate pair
        i += bytes;
    }
    return units;
}

}  // namespace orv
