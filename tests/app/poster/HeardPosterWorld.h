#pragma once
// The real main scene with the poster in view, its mixer rendered by an offline sink frame by
// frame, so that clips play to their end and what the sources output can be measured.

#include "engine/audio/Mixer.h"
#include "engine/audio/OfflineAudioSink.h"
#include "tests/app/poster/PosterWorld.h"

namespace orv::test {

class HeardPosterWorld : public PosterWorld {
protected:
    void SetUp() override {
        PosterWorld::SetUp();
        sink.Start(world().system<Mixer>());
        tracking->See();
        t->Step();
    }
    // One frame of the world with its share of the mix (1/60 s at 48 kHz).
    void Frame() {
        t->Step();
        sink.Render(800);
    }

    OfflineAudioSink sink;
};

}  // namespace orv::test
