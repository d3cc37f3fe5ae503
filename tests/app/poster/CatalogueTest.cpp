// The catalogue file: 84 entries read in their tables; an entry longer than one may hold
// refuses the file by name.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/poster/Catalogue.h"
#include "engine/core/World.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Builds four tables of 21 entries. The texts count from 1, so index 0 holds "FlagInfoString 1".
// Only the very last entry is replaced, which keeps everything before it valid.
std::string CatalogueWith(const std::string& lastEnglishClothes) {
    nlohmann::json json;
    for (const char* table : {"FlagInfoString", "ClothInfoString", "FlagInfoString_Eng", "ClothInfoString_Eng"})
        for (int i = 1; i <= 21; ++i) json[table].push_back(std::string(table) + " " + std::to_string(i));
    json["ClothInfoString_Eng"][20] = lastEnglishClothes;
    return json.dump();
}

// The limit itself is allowed: 4096 bytes are read and 4097 refuse the file.
TEST(Catalogue, EntriesUpToTheLimitAreReadAndLongerOnesRefuseTheFile) {
    test::TestWorld t;
    const std::string longest(Catalogue::kMaxEntryBytes, 'a');
    t.Write("Data/Catalogue.json", CatalogueWith(longest));
    Catalogue read = Catalogue::Load(t->resources());
    EXPECT_EQ(read.FlagInfoString[0], "FlagInfoString 1");
    EXPECT_EQ(read.ClothInfoString_Eng[20], longest);

    t.Write("Data/Catalogue.json", CatalogueWith(longest + "a"));
    // Cleared so that the message found below can only come from the second load.
    Log::Clear();
    read = Catalogue::Load(t->resources());
    // The first table was valid in both files, so an empty entry here shows that one bad entry
    // discards the good ones as well.
    EXPECT_EQ(read.FlagInfoString[0], "") << "nothing of a refused file is used";
    EXPECT_TRUE(Log::Contains("Data/Catalogue.json: ClothInfoString_Eng[20] is longer than the 4096 bytes an entry may hold"));
}

}  // namespace
}  // namespace orv
