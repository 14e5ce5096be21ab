// Values the engine's components would repair at run time are errors of the data itself:
// the linter names each one with its file and field.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/LintData.h"
#include "game/GameTypes.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike::test {
namespace {

// Writes one scene file with an object for each row of kCases, lints the folder and matches the
// captured error lines to the rows by object index. A row with a path must produce exactly one
// error at that field with its message; a row without one must produce none. The returned error
// count, the number of captured lines and the number of bad rows must also agree, so an error
// outside the table fails the test too.
struct Case {
    const char* object;  // the object's JSON, without its name
    const char* path;    // below the object; nullptr: no error
    // Searched for as part of the error line, and read only when path is set.
    const char* message;
};

// Each bad row holds a single bad value, because exactly one error is expected for it. Many values
// sit right on a bound to pin down whether it is included: a fieldOfView of 180 is refused while
// 179 in the last row passes, and a shape angle of 95 is refused while 90 passes.
const Case kCases[] = {
    {R"("components": {"BoxCollider": {"size": [1, 0, 1]}})", "/components/BoxCollider/size",
     "expected each number above 0, got [1,0,1]"},
    {R"("components": {"SphereCollider": {"radius": -1}})", "/components/SphereCollider/radius",
     "expected a number above 0, got -1"},
    {R"("components": {"CapsuleCollider": {"height": 0}})", "/components/CapsuleCollider/height",
     "expected a number above 0, got 0"},
    {R"("components": {"CapsuleCollider": {"direction": 3}})",
     "/components/CapsuleCollider/direction", "expected a number 0 to 2, got 3"},
    {R"("components": {"CharacterController": {"radius": 0}})",
     "/components/CharacterController/radius", "expected a number above 0, got 0"},
    {R"("components": {"CharacterController": {"slopeLimit": 120}})",
     "/components/CharacterController/slopeLimit", "expected a number 0 to 90, got 120"},
    {R"("components": {"Rigidbody": {"mass": 0}})", "/components/Rigidbody/mass",
     "expected a number above 0, got 0"},
    {R"("components": {"SpringJoint": {"damper": -0.5}})", "/components/SpringJoint/damper",
     "expected a number at least 0, got -0.5"},
    {R"("components": {"Camera": {"fieldOfView": 180}})", "/components/Camera/fieldOfView",
     "expected a number above 0 and below 180, got 180"},
    {R"("components": {"Camera": {"nearClipPlane": 0}})", "/components/Camera/nearClipPlane",
     "expected a number above 0, got 0"},
    {R"("components": {"Camera": {"farClipPlane": -5}})", "/components/Camera/farClipPlane",
     "expected a number above 0, got -5"},
    {R"("components": {"ParticleSystem": {"maxParticles": -5}})",
     "/components/ParticleSystem/maxParticles", "expected a number 0 to 100000, got -5"},
    {R"("components": {"ParticleSystem": {"startLifetime": 0}})",
     "/components/ParticleSystem/startLifetime", "expected a number above 0, got 0"},
    {R"("components": {"ParticleSystem": {"shape": {"angle": 95}}})",
     "/components/ParticleSystem/shape/angle", "expected a number 0 to 90, got 95"},
    {R"("scale": [0, 1, 1])", "/scale", "a scale of 0 flattens the object"},
    {R"("position": [0, 1e9, 0])", "/position", "each coordinate must be within 100000"},
    // Good values at the edges of the same bounds.
    {R"("scale": [-1, 0.001, 2], "position": [100000, -100000, 0], "components": {
        "BoxCollider": {"size": [0.01, 0.01, 0.01]},
        "Camera": {"fieldOfView": 179, "nearClipPlane": 0.01, "farClipPlane": 0.02},
        "ParticleSystem": {"maxParticles": 0, "shape": {"angle": 90, "radius": 0}}})",
     nullptr, nullptr},
};

TEST(RepairedValuesTest, EachValueTheEngineWouldRepairIsOneLintErrorNamingItsField) {
    RegisterGameTypes();
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "scenes");
    std::string scene = "{\"objects\": [";
    // The name is written first and followed by a comma, so a row's fragment can start directly
    // with its own key. Row 1 becomes an object named "Thing 1" with a separating comma in front;
    // row 0 gets no such comma.
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        scene += std::string(i ? ", " : "") + "{\"name\": \"Thing " + std::to_string(i) + "\", " +
                 kCases[i].object + "}";
    WriteFile(dir.Path() / "scenes/Yard.json", scene + "]}");

    // Capturing starts before the lint run, since the error texts are taken from the log and not
    // from the output stream.
    LogCapture log;
    std::ostringstream out;
    const int errors = LintData(dir.Path(), out);
    std::vector<std::string> lines;
    for (const LogLine& line : log.Lines())
        if (line.level == LogLevel::Error) lines.push_back(line.text);
    // The linter's return value has to equal the number of error lines it logged.
    EXPECT_EQ(errors, static_cast<int>(lines.size()));

    std::size_t expected = 0;
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const Case& c = kCases[i];
        SCOPED_TRACE(c.object);
        // For row 3 this gives "Yard.json: /objects/3/components/CapsuleCollider/direction". A row
        // without a path gives only the object's prefix, so an error in any of its fields matches.
        // Such a row must stand where its number does not begin another one, as /objects/1 begins
        // /objects/10; the last row, 16, meets this.
        const std::string at = "Yard.json: /objects/" + std::to_string(i) + (c.path ? c.path : "");
        int found = 0;
        for (const std::string& line : lines) {
            if (line.find(at) == std::string::npos) continue;
            ++found;
            // A clean row has no message to compare; any line found for it fails the count below.
            if (c.path) {
                EXPECT_NE(line.find(c.message), std::string::npos) << line;
            }
        }
        EXPECT_EQ(found, c.path ? 1 : 0);
        expected += c.path ? 1 : 0;
    }
    // With 16 bad rows out of 17, exactly 16 error lines may exist, which also catches errors that
    // match no row.
    EXPECT_EQ(lines.size(), expected);
}

}  // namespace
}  // namespace strike::test
