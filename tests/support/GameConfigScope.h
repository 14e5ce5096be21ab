#pragma once
// Installs a config.json made of the given JSON text for a test, and the defaults again after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/Config.h"

namespace strike::testkit {

class GameConfigScope {
  public:
    explicit GameConfigScope(const std::string& json) {
        const auto info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("strike_config_") + (info ? info->name() : "test") + ".json");
        std::ofstream(path_) << json;
        Config::Use(Config::Load(path_));
    }
    ~GameConfigScope() {
        Config::Use(Config());
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    GameConfigScope(const GameConfigScope&) = delete;
    GameConfigScope& operator=(const GameConfigScope&) = delete;

  private:
    std::filesystem::path path_;
};

}  // namespace strike::testkit
