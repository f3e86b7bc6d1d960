/*
 * Gives each test its own empty player store and a clock that reads `now`, then undoes both
 * afterwards so that stored values do not carry over.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Time.h"
#include "engine/storage/KeyValueStorage.h"
#include "services/GameData.h"

namespace rebound::test {

/// A fresh in-memory player store and a wall clock the test sets.
class RulesStorage : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PlayerStorage::Install(engine::KeyValueStorage::OpenInMemory());
        GameData::ResetForTests();
        // The source holds `this` and reads `now` at each call, so TearDown must replace it before
        // the fixture dies.
        engine::WallClock::SetSource([this] { return now; });
    }
    void TearDown() override {
        engine::WallClock::SetSource({});
        GameData::ResetForTests();
        engine::PlayerStorage::Install(nullptr);
    }
    static GameData& Data() { return GameData::GetInstance(); }

    std::int64_t now = 1'700'000'000;
};

}  // namespace rebound::test
