// Named messages go through the type registry to every component that registered the method.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/event/Reflect.h"
#include "tests/support/TestWorld.h"

namespace orv {
namespace {

// Receiver publishes its methods under string names in Reflect, and the tests send messages by
// name to an object and read the fields to see which components reacted. A name can reach several
// components of one object, and the result tells whether a receiver was found. The argument is
// checked against the method's parameter when the message is sent; a mismatch is logged and the
// method is not run.
class Receiver : public Component {
public:
    static void Reflect(TypeBuilder<Receiver>& type) {
        type.Method("Play", &Receiver::Play)
            .Method("FindPieceOK", &Receiver::FindPieceOK)
            .Method("SetVolume", &Receiver::SetVolume)
            .Method("Count", &Receiver::Count);
    }
    int plays = 0;
    std::string piece;
    float volume = -1;
    int count = 0;
    void Play() { ++plays; }
    void FindPieceOK(const std::string& name) { piece = name; }
    void SetVolume(float v) { volume = v; }
    void Count(int n) { count += n; }
};
}  // namespace

// Registered under "Receiver", the name that the expected log lines about wrong arguments start
// with.
void RegisterMessageTestTypes(TypeRegistry& registry) {
    RegisterComponent<Receiver>(registry, "Receiver");
}

namespace {

// Registers no methods. Placed between two Receivers, it shows that the search passes over a
// component without a match and goes on.
class Bystander : public Component {};

TEST(Message, ReachesEveryReceiverWithItsArgument) {
    test::TestWorld t;
    SceneObject& o = t->CreateObject("o");
    Receiver& r1 = o.AddComponent<Receiver>();
    o.AddComponent<Bystander>();
    Receiver& r2 = o.AddComponent<Receiver>();
    EXPECT_TRUE(o.SendMessage("Play"));
    EXPECT_TRUE(o.SendMessage("FindPieceOK", std::string("3")));
    EXPECT_TRUE(o.SendMessage("SetVolume", 2));  // an int widens to a float
    EXPECT_EQ(r1.plays, 1);
    EXPECT_EQ(r2.plays, 1);
    EXPECT_EQ(r2.piece, "3");
    EXPECT_FLOAT_EQ(r1.volume, 2.0f);
    // An argument too many is ignored, but one too few is not: Count without a value is refused in
    // the next test.
    EXPECT_TRUE(o.SendMessage("Play", true)) << "a method without an argument ignores one";
    EXPECT_EQ(r1.plays, 2);
}

TEST(Message, MissingReceiversAndWrongArguments) {
    test::TestWorld t;
    SceneObject& o = t->CreateObject("o");
    Receiver& r = o.AddComponent<Receiver>();
    // By default a missing receiver only yields false; with MessageReceiver::Required it is logged
    // as well.
    EXPECT_FALSE(o.SendMessage("Nope"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << "an optional receiver may be missing";
    EXPECT_FALSE(o.SendMessage("Nope", {}, MessageReceiver::Required));
    EXPECT_TRUE(Log::Contains("SendMessage 'Nope' on 'o' has no receiver"));
    // Neither a string nor an absent value becomes an int, so count stays 0 and each attempt
    // leaves its own log line.
    o.SendMessage("Count", std::string("x"));
    o.SendMessage("Count");
    EXPECT_EQ(r.count, 0);
    EXPECT_TRUE(Log::Contains("Receiver.Count takes int, not string 'x'"));
    EXPECT_TRUE(Log::Contains("Receiver.Count takes int, not nothing"));
}

}  // namespace
}  // namespace orv
