/*
 * Runs the region lookup as a coroutine and turns its answer into ShieldAddress. GetUrlText puts a
 * missing address, a missing client and a failed request into one HttpResult, so a single branch
 * handles them; an answer goes through JsonData::Parse and then Decide.
 */
#include "game/ads/RegionLookup.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/data/Config.h"
#include "game/ads/JsonData.h"
#include "platform/HttpClient.h"

namespace strike {

void RegionLookup::Reflect(TypeBuilder<RegionLookup>& b) {
    STRIKE_FIELDS(b, ShieldAddress, GetjsonText, PinBiAddress)
        .Sequence("GetUrlText", &RegionLookup::GetUrlText);
}

void RegionLookup::InitData() {
    StartCoroutine(GetUrlText(), "GetUrlText");
}

// With the default list, city "南京市" has the flag cleared by the six entries before its own and
// returns true on the seventh, while an unlisted city outside the province case ends false. An
// empty list returns the flag as given.
bool RegionLookup::Decide(const JsonData& answer, const std::vector<std::string>& list, bool flag) {
    for (const std::string& entry : list) {
        // Does not depend on the entry, so it fires on the first pass, before the flag can be
        // cleared.
        if (answer.data.province == "广东省") return flag;
        if (answer.data.city == entry) return true;
        flag = false;
    }
    return flag;
}

void RegionLookup::UnreadableAnswer() {
    Log::Warning("region lookup: the answer is not the expected JSON; ad-light mode stays on");
}

Routine RegionLookup::GetUrlText() {
    const std::string url = Config::Current().GetString("regionLookupUrl");
    HttpClient* client = HttpClient::Current();
    HttpResult result;
    if (url.empty()) {
        result.isNetworkError = true;
        result.error = "no regionLookupUrl in config.json";
    } else if (!client) {
        result.isNetworkError = true;
        result.error = "no HTTP client";
    } else {
        // Owned here: if the object goes, the frame is destroyed and the request with it.
        std::unique_ptr<HttpRequest> request =
            client->Get(url, HttpGetOptions{kTimeoutSeconds, kMaxAnswerBytes});
        while (!request->isDone()) co_await NextFrame();
        result = request->result();
    }
    if (!result.ok()) {
        Log::Info("下载失败" + result.error);
        // Set rather than left alone, since an earlier lookup may have cleared it.
        ShieldAddress = true;
    } else {
        GetjsonText = result.text;
        Log::Info("下载成功！！" + GetjsonText);
        const std::optional<JsonData> answer = JsonData::Parse(GetjsonText);
        if (!answer) {
            UnreadableAnswer();
            co_return;
        }
        Log::Info("当前城市" + answer->data.city);
        ShieldAddress = Decide(*answer, PinBiAddress, ShieldAddress);
    }
    Log::Info(std::string("当前是否白包") + (ShieldAddress ? "True" : "False"));
}

}  // namespace strike
