/*
 * Turns named operations into panels, videos and answers of the simulated phone. Call logs the
 * operation, then compares its exact, case-sensitive name; an unknown one does nothing more.
 * Answers do not go out from inside Call: they are posted or attached to a video, and the screen's
 * Update later runs them through Report.
 */
#include "platform/DesktopPhoneHost.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Application.h"
#include "platform/DesktopPhoneScreen.h"

namespace strike {
namespace {

// A named message to the game's bridge, as the phone sends it.
void Report(const std::string& message, const std::string& text) {
    // Looked up at delivery, so the receiver need only exist by then; without one the message is
    // dropped with a warning.
    if (GameObject* receiver = GameObject::Find(PhoneHost::kReceiver))
        receiver->SendMessage(message, text);
    else
        Log::Warning(std::string("phone: no ") + PhoneHost::kReceiver + " to receive " + message);
}

}  // namespace

void DesktopPhoneHost::Call(const std::string& operation,
                            const std::optional<std::string>& argument) {
    Log::Info("phone: " + operation + (argument ? "(" + *argument + ")" : ""));
    DesktopPhoneScreen& screen = DesktopPhoneScreen::OfCurrentEngine();
    const std::string text = argument.value_or("");
    if (operation == "GameVideo1") {
        // The lambda copies `text` because it runs seconds after Call has returned. A missing
        // argument is reported as an empty string.
        screen.PlayVideo("Rewarded video " + text, [text] { Report("AdSuccessCallBack", text); });
    } else if (operation == "ChaPing" || operation == "BtnChaPing" || operation == "TimerAD") {
        screen.ShowCard("Interstitial advertisement");
    } else if (operation == "ShowBanner") {
        screen.SetBanner(true);
    } else if (operation == "DeleteAllAD") {
        // A playing video is left running, so its reward can still be reported.
        screen.SetBanner(false);
        screen.CloseCard();
    } else if (operation == "KeFu") {
        screen.OpenPage("Customer service", "Write to us from the phone's help page.");
    } else if (operation == "MoreGame") {
        screen.OpenPage("More games", "The maker's other games are listed here on a phone.");
    } else if (operation == "Hide") {
        screen.OpenPage("Privacy policy",
                        "The game keeps its progress on this device only. Advertising services "
                        "on a phone may collect device data under their own policies.");
    } else if (operation == "Version") {
        screen.Post([] { Report("SetVersion", "Other"); });
    } else if (operation == "QuitGame") {
        Application::Quit();
    }
}

}  // namespace strike
