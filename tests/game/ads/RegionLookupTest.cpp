// The region lookup behind ad-light mode, with the real HTTP client against a server on
// 127.0.0.1.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/GameTypes.h"
#include "game/ads/AdManager1.h"
#include "game/ads/AndroidTool.h"
#include "game/ads/JsonData.h"
#include "platform/HttplibHttpClient.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/RecordingPhoneHost.h"
#include "tests/support/GameConfigScope.h"
#include "tests/support/LoopbackHttpServer.h"

namespace strike {
namespace {

// The parts are joined without escaping, so a quote or backslash in either argument would break
// the JSON. The code is the string "0", not a number, which matters because a numeric code is
// rejected further down.
std::string Answer(const std::string& province, const std::string& city) {
    return R"({"code":"0","data":{"country":"中国","province":")" + province + R"(","city":")" +
           city + R"(","ip":"127.0.0.1","server_time":"1700000000"}})";
}

class RegionLookupTest : public ::testing::Test {
  protected:
    RegionLookupTest() {
        RegisterGameTypes();
        PlayerPrefs::Use(&store);
        HttpClient::Use(&http);
    }
    // The body runs before the members are destroyed, so the global pointers are cleared while the
    // store and the client still exist.
    ~RegionLookupTest() override {
        HttpClient::Use(nullptr);
        PlayerPrefs::Use(nullptr);
    }
    // Serves `body` (with `status`) as the lookup and points the config at it.
    void Serve(const std::string& body, int status = 200) {
        server.Answer("/ip", body, status);
        server.Start();
        // The scope is held by pointer so that a test can end it early with reset(). It is
        // declared after the server, so it is also destroyed before it.
        config = std::make_unique<testkit::GameConfigScope>(R"({"regionLookupUrl": ")" +
                                                            server.Url("/ip") + R"("})");
    }
    // Runs frames until the lookup sequence of `lookup` has ended (or 10 real seconds).
    void Finish(EngineContext& engine, RegionLookup& lookup) {
        // The limit is real time, not engine time, because the answer comes over a real socket and
        // stepping frames does not make it arrive sooner.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The count covers every routine of the engine, not just those of the given lookup, which
        // is used only to name the culprit in the failure text.
        while (engine.routineCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
            engine.StepFrames(1);
            // The short pause gives the server thread room to answer instead of spinning through
            // frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_EQ(engine.routineCount(), 0u) << "the lookup of " << lookup.name() << " never ended";
    }

    MemoryPrefsStore store;
    HttplibHttpClient http;
    RecordingPhoneHost phone;
    testkit::LoopbackHttpServer server;
    std::unique_ptr<testkit::GameConfigScope> config;
    LogCapture log;
};

TEST_F(RegionLookupTest, TheAnswerDecidesAdLightMode) {
    struct Case {
        const char* province;
        const char* city;
        bool adLight;
    };
    // Either field can switch the mode on: 广东省 does so with a foreign or empty city, and 上海市 does
    // so as a city even under 江苏省. 苏州市 under the same province matches nothing, and neither do two
    // empty strings.
    const Case cases[] = {
        {"广东省", "深圳市", true}, {"广东省", "Springfield", true}, {"广东省", "", true},
        {"江苏省", "上海市", true}, {"上海市", "上海市", true},      {"四川省", "成都市", true},
        {"山东省", "青岛市", true}, {"江苏省", "苏州市", false},     {"", "", false},
        {"广西", "南宁市", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.province) + " " + c.city);
        testkit::LoopbackHttpServer one;
        one.Answer("/ip", Answer(c.province, c.city));
        one.Start();
        testkit::GameConfigScope configured(R"({"regionLookupUrl": ")" + one.Url("/ip") + R"("})");
        // The capture spans the whole test, so without clearing it a line from an earlier case
        // could satisfy the checks of this one.
        log.Clear();
        // A new engine for each case gives the bridge a fresh start. Being declared last, it is
        // destroyed before the configuration and the server it relies on.
        EngineContext engine;
        AndroidTool& bridge = AndroidTool::single();
        Finish(engine, bridge);
        EXPECT_EQ(bridge.ShieldAddress, c.adLight);
        EXPECT_EQ(bridge.GetjsonText, Answer(c.province, c.city));
        EXPECT_TRUE(log.Contains("下载成功！！" + Answer(c.province, c.city)));
        // For the row with an empty city this only checks that the prefix was logged.
        EXPECT_TRUE(log.Contains(std::string("当前城市") + c.city));
        EXPECT_TRUE(log.Contains(std::string("当前是否白包") + (c.adLight ? "True" : "False")));
    }
}

TEST_F(RegionLookupTest, ATimeOutLeavesAdLightModeOn) {
    // The handler is registered on the inner httplib server, because the answer has to be held
    // back before it is sent. The delayed body is one that would turn the flag off, so a flag that
    // is still on shows that the late answer was not used.
    server.server.Get("/ip", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2600));  // past the 2 s
        res.set_content(Answer("江苏省", "苏州市"), "application/json");
    });
    server.Start();
    testkit::GameConfigScope configured(R"({"regionLookupUrl": ")" + server.Url("/ip") + R"("})");
    EngineContext engine;
    AndroidTool& bridge = AndroidTool::single();
    Finish(engine, bridge);
    EXPECT_TRUE(bridge.ShieldAddress);
    EXPECT_TRUE(log.Contains("下载失败"));
    EXPECT_FALSE(log.Contains("下载成功"));
    // A failed download still logs the resulting flag, unlike an answer that arrives but cannot be
    // read.
    EXPECT_TRUE(log.Contains("当前是否白包True"));
}

TEST_F(RegionLookupTest, AnHttpErrorOrNoAddressLeavesAdLightModeOn) {
    // The body alone would decide false, so the flag staying true proves that a 500 response is
    // not evaluated even when its content is well formed.
    Serve(Answer("江苏省", "苏州市"), 500);
    {
        // The inner scope ends this engine before the second one is created below.
        EngineContext engine;
        AndroidTool& bridge = AndroidTool::single();
        Finish(engine, bridge);
        EXPECT_TRUE(bridge.ShieldAddress);
        EXPECT_TRUE(log.Contains("下载失败HTTP status 500"));
        EXPECT_TRUE(bridge.GetjsonText.empty());
        EXPECT_TRUE(log.Contains("当前是否白包True"));
    }
    // Both halves expect a 下载失败 line, so the first one's output must not remain for the second.
    log.Clear();
    config.reset();  // no regionLookupUrl: no request at all
    EngineContext engine;
    AndroidTool& bridge = AndroidTool::single();
    Finish(engine, bridge);
    EXPECT_TRUE(bridge.ShieldAddress);
    EXPECT_TRUE(log.Contains("下载失败no regionLookupUrl in config.json"));
}

TEST_F(RegionLookupTest, AnAnswerThatIsNotTheExpectedJsonEndsTheLookupWithTheFlagSet) {
    // The bodies go from broken syntax and an empty text through wrong shapes to wrong field
    // types. The last one has a usable province and city, yet its numeric code is enough to have
    // the whole answer refused.
    for (const char* body :
         {"{not json", "", "[1, 2]", R"({"code":"0"})", R"({"code":"0","data":"上海市"})",
          R"({"code":"0","data":{"province":"江苏省","city":5}})",
          R"({"code":0,"data":{"province":"江苏省","city":"苏州市"}})"}) {
        SCOPED_TRACE(body);
        testkit::LoopbackHttpServer one;
        one.Answer("/ip", body);
        one.Start();
        testkit::GameConfigScope configured(R"({"regionLookupUrl": ")" + one.Url("/ip") + R"("})");
        log.Clear();
        EngineContext engine;
        AndroidTool& bridge = AndroidTool::single();
        Finish(engine, bridge);
        EXPECT_TRUE(bridge.ShieldAddress);
        // The raw text is kept before it is judged, so it can be read back even when parsing
        // fails.
        EXPECT_EQ(bridge.GetjsonText, body);
        EXPECT_TRUE(log.Contains("下载成功！！"));
        // The lookup ends before the decision, so neither the city nor the flag is logged, and
        // exactly one warning takes their place.
        EXPECT_FALSE(log.Contains("当前城市"));
        EXPECT_FALSE(log.Contains("当前是否白包"));
        EXPECT_EQ(log.Count(LogLevel::Warning, "region lookup"), 1);
    }
}

TEST_F(RegionLookupTest, TheOlderFacadeKeepsAFlagOfItsOwnAndLogsWhatItCannotRead) {
    // This answer decides false, so the facade's flag must really change from the value that the
    // failing lookups leave behind.
    Serve(Answer("江苏省", "苏州市"));
    {
        EngineContext engine;
        AdManager1& facade = AdManager1::instance();
        EXPECT_EQ(&facade, &AdManager1::instance());
        EXPECT_EQ(GameObject::Find("AdManager1"), facade.gameObject());
        Finish(engine, facade);
        EXPECT_FALSE(facade.ShieldAddress);
        EXPECT_EQ(GameObject::Find("AndroidObj"), nullptr);  // the bridge is not involved
    }
    testkit::LoopbackHttpServer garbled;
    garbled.Answer("/ip", "<html>");
    garbled.Start();
    testkit::GameConfigScope configured(R"({"regionLookupUrl": ")" + garbled.Url("/ip") + R"("})");
    // A second engine is needed to get a facade that has not looked anything up yet; the first one
    // went with its scope.
    EngineContext engine;
    AdManager1& facade = AdManager1::instance();
    Finish(engine, facade);
    EXPECT_TRUE(facade.ShieldAddress);
    EXPECT_TRUE(log.Contains("加载失败"));
}

TEST(RegionRule, WalksTheListInOrder) {
    const std::vector<std::string> list = {"厦门市", "上海市", "广东省"};
    JsonData answer;
    struct Case {
        const char* province;
        const char* city;
        // start is the flag before the walk and result the flag after it.
        bool start, result;
    };
    // The province test comes first in every step: it keeps whatever the flag was.
    for (const Case& c :
         {Case{"广东省", "深圳市", false, false}, Case{"广东省", "深圳市", true, true},
          Case{"福建省", "厦门市", false, true}, Case{"江苏省", "上海市", false, true},
          Case{"?", "广东省", false, true}, Case{"江苏省", "苏州市", true, false}}) {
        answer.data.province = c.province;
        answer.data.city = c.city;
        // A province on the list leaves the flag alone, so 广东省 yields false from false and true
        // from true. A city on the list turns it on, as 厦门市 does from false, and no match at all
        // turns it off, as 苏州市 does from true. The provinces in the lookup tests therefore give
        // true only because the flag is on beforehand.
        EXPECT_EQ(RegionLookup::Decide(answer, list, c.start), c.result)
            << c.province << " " << c.city;
    }
    EXPECT_TRUE(RegionLookup::Decide(answer, {}, true));  // an empty list changes nothing
}

TEST(JsonDataParse, ReadsEveryFieldAndToleratesMissingOnes) {
    const auto full = JsonData::Parse(Answer("广东省", "广州市"));
    ASSERT_TRUE(full);
    EXPECT_EQ(full->code, "0");
    EXPECT_EQ(full->data.country, "中国");
    EXPECT_EQ(full->data.province, "广东省");
    EXPECT_EQ(full->data.city, "广州市");
    EXPECT_EQ(full->data.ip, "127.0.0.1");
    EXPECT_EQ(full->data.server_time, "1700000000");
    // Unknown members are skipped at both levels, and a field that is absent stays empty rather
    // than failing the parse.
    const auto sparse = JsonData::Parse(R"({"data":{"city":"北京市","extra":[1]},"more":true})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->data.city, "北京市");
    EXPECT_TRUE(sparse->data.province.empty());
    // A null city is accepted like a missing one, whereas the number 5 in its place is refused in
    // the lookup test above.
    EXPECT_TRUE(JsonData::Parse(R"({"data":{"city":null}})"));
    EXPECT_FALSE(JsonData::Parse(std::string(100000, '[')));  // deep garbage, no crash
}

}  // namespace
}  // namespace strike
