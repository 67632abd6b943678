// Hostile content driven through the real scene loader: every file is refused
// with a message naming what and where, the scene that was running stays, and
// nothing crashes, hangs or exhausts memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/Engine.h"
#include "engine/EngineTypes.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/ContentFolder.h"
#include "tests/engine/Probe.h"

using namespace engine;
using namespace enginetest;

namespace {

// A data record naming a template and, possibly, another record.
class Ledger : public DataAsset {
  // The fixture registers this type under the name that records use in their "type" key, so a
  // record with "type": "Ledger" is read into this class.
  ENGINE_TYPE(Ledger, DataAsset)
 public:
  // Lets a chain of files run from a record into a template. That is legal even when the template
  // names the record again, as FilesWithinTheLimitsLoad checks, but not when the template includes
  // itself.
  std::shared_ptr<const Template> prefab;
  // Lets records form a ring of records alone, which the loader must refuse.
  std::shared_ptr<const Ledger> other;
  static void Describe(TypeBuilder<Ledger>& t) {
    // These names are both the keys in the JSON and the last part of an error's position, as in
    // "Ledger.other".
    t.Field("prefab", &Ledger::prefab).Field("other", &Ledger::other);
  }
};

// A careless field reader that lets the JSON library throw on a wrong type.
struct Careless {
  std::string text;
};

}  // namespace

namespace engine {
// The specialisation has to be in the namespace of the primary template and come before
// Service::Describe, which is the first code to need a codec for Careless.
template <>
struct FieldCodec<Careless> {
  // Makes no type check of its own: get<std::string>() throws type_error 302 when the value is,
  // say, the number 7. The loader has to turn that exception into an ordinary load error.
  static void Read(Careless& out, const nlohmann::json& v, LoadContext&) { out.text = v.get<std::string>(); }
};
}  // namespace engine

namespace {

// Holds a record, a careless field, and a template it copies when it wakes
// (a service that makes sure its template is in the scene).
class Service : public Component {
  ENGINE_TYPE(Service, Component)
 public:
  // The way into data records for these tests: a scene object with a Service names a Ledger, which
  // may name a template or another Ledger.
  std::shared_ptr<const Ledger> record;
  std::shared_ptr<const Template> spawnOnAwake;
  Careless careless;
  static void Describe(TypeBuilder<Service>& t) {
    // Registration ties the keys to the members. A key's name appears in the expected messages,
    // such as "Service.careless", so renaming one breaks those cases.
    t.Field("record", &Service::record)
        .Field("spawnOnAwake", &Service::spawnOnAwake)
        .Field("careless", &Service::careless);
  }

 protected:
  void Awake() override {
    // Copies the template while this component is still waking. If the template holds this same
    // component, each copy would make another without end, unless Instantiate refuses the nested
    // copy. The field is null in scenes that leave it out.
    if (spawnOnAwake) spawnOnAwake->Instantiate();
  }
};

using Files = std::map<std::string, std::string>;

// `depth` objects, each the only child of the one before.
std::string Chain(int depth) {
  // Chain(2) gives {"name": "L", "children": [{"name": "L"}]}. The text is built in two passes,
  // not by recursion.
  std::string json;
  for (int i = 0; i < depth; ++i) json += std::string(i ? ", \"children\": [" : "") + "{\"name\": \"L\"";
  // All objects but one also close the children array that holds the next object; the innermost
  // has no array, so it ends with a bare brace.
  for (int i = 0; i < depth; ++i) json += i + 1 < depth ? "}]" : "}";
  return json;
}

// Templates have the same outer shape as scenes, so this wraps both. `objects` is raw JSON text
// and may hold several objects separated by commas.
std::string Scene(const std::string& objects) { return "{\"objects\": [" + objects + "]}"; }

// templates/T0.json holds 10 objects; each Tn places ten copies of T(n-1).
Files FanOut(int levels) {
  // An object that places a template becomes the root of the copy and adds nothing to the count.
  // So T0 has 1 + 9 = 10 objects, T1 has 1 + 10 * 10 = 101, T2 has 1,011, T3 has 10,111 and T4 has
  // 101,111, while each file stays tiny.
  Files files{{"templates/T0.json", Scene(R"({"name": "T", "children": [)" + [] {
                 std::string c;
                 for (int i = 0; i < 9; ++i) c += std::string(i ? ", " : "") + "{}";
                 return c;
               }() + "]}")}};
  for (int n = 1; n <= levels; ++n) {
    // The ten placements are the same for one level, and each refers to the level below, so a
    // level multiplies the objects by ten but adds just one small file.
    std::string copies;
    for (int i = 0; i < 10; ++i)
      copies +=
          std::string(i ? ", " : "") + R"({"template": "templates/T)" + std::to_string(n - 1) + ".json\"}";
    files["templates/T" + std::to_string(n) + ".json"] =
        Scene(R"({"name": "T", "children": [)" + copies + "]}");
  }
  return files;
}

struct HostileCase {
  // Becomes the test's name through the generator at the end of the suite, so it must be unique
  // there and hold only letters, digits and underscores.
  const char* name;
  // A function rather than a ready map, so the files are built when the case runs. Otherwise the
  // 17 MB scene would be built at registration, even for a run that skips it.
  std::function<Files()> files;  // "scenes/Hostile.json" is the scene loaded
  // A part of the logged text, not the whole line, that the case looks for.
  const char* message;
};
// GoogleTest finds this by its argument type and prints the case's name instead of the raw bytes
// of the struct.
void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

// Starts each test with the scene Calm running and with Hostile second in the build list but not
// yet written. A test writes its files first and then loads scene 1, so a refusal can be seen to
// leave Calm in place.
class HostileContentFixture : public ::testing::Test {
 protected:
  HostileContentFixture() {
    Log::SetEcho(false);
    // The log outlives a single test, so lines kept from an earlier one could satisfy a search for
    // a message here.
    Log::ClearTail();
    RegisterEngineTypes();
    // The test's own types must be in the registry before a file that names them is loaded, or the
    // case would fail for an unknown type rather than for the fault it is about.
    TypeRegistry::Global().Register<Probe>();
    TypeRegistry::Global().Register<Service>();
    TypeRegistry::Global().Register<Ledger>();
    folder_.Write("scenes/Calm.json", Scene(R"({"name": "Calm"})"));
    // The position in this list is the number given to LoadNow: 0 is Calm, 1 is Hostile.
    engine_.sceneLoader().SetBuildList({"Calm", "Hostile"});
    EXPECT_TRUE(engine_.sceneLoader().LoadNow(0));
  }
  // Echo is a setting of the whole process, so it is given back for the tests that follow.
  ~HostileContentFixture() override { Log::SetEcho(true); }

  void Write(const Files& files) {
    for (const auto& [path, bytes] : files) folder_.Write(path, bytes);
  }
  static std::string LoggedLines() {
    std::string all;
    for (const auto& line : Log::Tail()) all += line + "\n";
    return all;
  }

  // Declared before the engine because the engine is built from its root. Members are destroyed in
  // reverse, so the folder also outlasts the engine.
  ContentFolder folder_;
  Engine engine_{{folder_.Root(), 7}};
};

// Adds the parameter to the plain fixture by a second base, so that the TEST_F tests below can use
// the same fixture without one.
class HostileContentTest : public HostileContentFixture, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileContentTest, IsRefusedNamingWhatAndWhere) {
  Write(GetParam().files());
  EXPECT_FALSE(engine_.sceneLoader().LoadNow(1));
  // Searches the joined log, as the loader reports its reasons there and LoadNow itself returns
  // only success or failure.
  EXPECT_NE(LoggedLines().find(GetParam().message), std::string::npos) << LoggedLines();
  EXPECT_TRUE(Log::Contains("scene 'Hostile' not loaded"));
  EXPECT_EQ(engine_.ActiveScene().name(), "Calm");
  // Runs a frame after the refusal, so a half-replaced scene would show here even though the name
  // above is still right.
  engine_.Tick(1.0f / 60);
}

// Means two things by where it is written. As the scene it merely places templates/A.json; as
// templates/A.json it names itself and closes a circle.
const char* kSelf = R"({"objects": [{"name": "A", "template": "templates/A.json"}]})";

INSTANTIATE_TEST_SUITE_P(
    Files, HostileContentTest,
    ::testing::Values(
        HostileCase{"TemplateIncludingItself",
                    [] {
                      // The chain in the message starts at the scene and ends where
                      // templates/A.json comes up for the second time.
                      return Files{{"scenes/Hostile.json", kSelf}, {"templates/A.json", kSelf}};
                    },
                    "object 'A': template: a file may not include itself: scenes/Hostile.json -> "
                    "templates/A.json -> templates/A.json"},
        HostileCase{
            "TemplatesIncludingEachOther",
            [] {
              // Neither template names itself; the circle closes in B, so the error is placed at
              // object 'B' of B's file and the chain lists all four steps.
              return Files{{"scenes/Hostile.json", kSelf},
                           {"templates/A.json", Scene(R"({"name": "A", "children": [{"name": "B",
                                      "template": "templates/B.json"}]})")},
                           {"templates/B.json", Scene(R"({"name": "B", "template": "templates/A.json"})")}};
            },
            "templates/B.json: object 'B': template: a file may not include itself: scenes/Hostile.json -> "
            "templates/A.json -> templates/B.json -> templates/A.json"},
        HostileCase{"TemplateIncludingTheSceneThatPlacesIt",
                    [] {
                      // The scene being loaded counts as a file on the chain too, so a template
                      // may not place it.
                      return Files{{"scenes/Hostile.json", kSelf},
                                   {"templates/A.json", Scene(R"({"template": "scenes/Hostile.json"})")}};
                    },
                    "scenes/Hostile.json -> templates/A.json -> scenes/Hostile.json"},
        HostileCase{
            "CycleThroughADataRecord",
            [] {
              // The chain must be carried across the step from a scene to a record and from a
              // record to a template, or the message would lose its first links.
              return Files{
                  {"scenes/Hostile.json",
                   Scene(R"({"name": "P", "components": [{"type": "Service", "record": "data/R.json"}]})")},
                  {"data/R.json", R"({"type": "Ledger", "prefab": "templates/A.json"})"},
                  {"templates/A.json", kSelf}};
            },
            "scenes/Hostile.json -> data/R.json -> templates/A.json -> templates/A.json"},
        HostileCase{
            "RecordsReferringToEachOther",
            [] {
              // The error belongs to S, whose field leads back to R while R is still being read.
              return Files{
                  {"scenes/Hostile.json",
                   Scene(R"({"name": "P", "components": [{"type": "Service", "record": "data/R.json"}]})")},
                  {"data/R.json", R"({"type": "Ledger", "other": "data/S.json"})"},
                  {"data/S.json", R"({"type": "Ledger", "other": "data/R.json"})"}};
            },
            "data/S.json: Ledger.other: data records may not refer to each other in a circle: "
            "scenes/Hostile.json -> data/R.json -> data/S.json -> data/R.json"},
        HostileCase{"JsonFollowedByANulAndGarbage",
                    [] {
                      // The length argument keeps the NUL, which a plain C string would lose. The
                      // scene before it is 13 + 13 + 2 = 28 bytes long, so the NUL is byte 29,
                      // counting from 1.
                      return Files{{"scenes/Hostile.json", Scene(R"({"name": "A"})") + std::string("\0", 1) +
                                                               "{\"objects\": garbage"}};
                    },
                    "scenes/Hostile.json: not valid JSON: a NUL byte at byte 29"},
        HostileCase{"KeyGivenTwiceInAnObject",
                    [] {
                      // A reader that quietly kept one of the two values would hide the designer's
                      // mistake. The repeated key sits in a nested object, so the check must reach
                      // below the root.
                      return Files{{"scenes/Hostile.json", Scene(R"({"name": "A", "children": [{"name": "B",
                                      "layer": 1, "layer": 2}]})")}};
                    },
                    "scenes/Hostile.json: not valid JSON: the key \"layer\" is given twice in one object"},
        HostileCase{
            "KeyGivenTwiceInADataRecord",
            [] {
              // The repeat is found although another key stands between the two and both values
              // are the same.
              return Files{
                  {"scenes/Hostile.json",
                   Scene(R"({"name": "P", "components": [{"type": "Service", "record": "data/R.json"}]})")},
                  {"data/R.json", R"({"type": "Ledger", "other": null, "prefab": null, "other": null})"}};
            },
            "data/R.json: not valid JSON: the key \"other\" is given twice in one object"},
        HostileCase{"NonStringName",
                    [] {
                      // The name is the part that cannot be read, so the message falls back on
                      // 'GameObject' to say where it is.
                      return Files{{"scenes/Hostile.json", Scene(R"({"name": 5})")}};
                    },
                    "object 'GameObject': name: expected a string"},
        HostileCase{
            "NumberBeyondDoubleRange",
            [] {
              // A double ends near 1.8e308, so 1e400 already fails as JSON, before an object or
              // field can be named.
              return Files{{"scenes/Hostile.json", Scene(R"({"name": "A", "position": [1e400, 0, 0]})")}};
            },
            "scenes/Hostile.json: not valid JSON"},
        HostileCase{
            "PositionBeyondFloatRange",
            [] {
              // 1e39 is a valid double but above the largest float, about 3.4e38. The parser
              // accepts it, and the position reader has to refuse it.
              return Files{{"scenes/Hostile.json", Scene(R"({"name": "A", "position": [1e39, 0, 0]})")}};
            },
            "object 'A': position: expected [x, y, z] of finite numbers"},
        HostileCase{"FieldBeyondFloatRange",
                    [] {
                      // The same limit for a component's field, on the negative side.
                      return Files{
                          {"scenes/Hostile.json", Scene(R"({"name": "A", "components": [{"type": "Probe",
                             "speed": -1e300}]})")}};
                    },
                    "object 'A': Probe.speed: expected a number within the field's range"},
        HostileCase{
            "ZeroQuaternion",
            [] {
              // Its length is zero, so it cannot be normalised into a rotation.
              return Files{{"scenes/Hostile.json", Scene(R"({"name": "A", "rotation": [0, 0, 0, 0]})")}};
            },
            "object 'A': rotation: a quaternion [x, y, z, w] may not be all zeros"},
        HostileCase{"LibraryTypeErrorInAFieldReader",
                    [] {
                      // The number 7 makes the Careless reader throw. The text of the library's
                      // exception must come out with the object's full path, 'A/B', and the field
                      // in front.
                      return Files{{"scenes/Hostile.json", Scene(R"({"name": "A", "children": [{"name": "B",
                                      "components": [{"type": "Service", "careless": 7}]}]})")}};
                    },
                    "object 'A/B': Service.careless: [json.exception.type_error.302]"},
        HostileCase{"TemplatePathNamingADirectory",
                    [] {
                      // Writing A.json makes the folder "templates" exist, so the path is found
                      // and is refused for being a directory.
                      return Files{
                          {"scenes/Hostile.json", Scene(R"({"name": "A", "template": "templates"})")},
                          {"templates/A.json", kSelf}};
                    },
                    "templates: not a regular file"},
        HostileCase{
            "AbsoluteAssetPath",
            [] {
              // Reading /dev/zero would never reach an end, so the path has to be refused before
              // the file is opened.
              return Files{{"scenes/Hostile.json", Scene(R"({"name": "A", "template": "/dev/zero"})")}};
            },
            "object 'A': template: asset path '/dev/zero' must be relative to the content folder"},
        HostileCase{"ObjectsNestedTooDeep",
                    [] {
                      // One level past the limit; FilesWithinTheLimitsLoad shows that Chain(64)
                      // still loads.
                      return Files{{"scenes/Hostile.json", Scene(Chain(65))}};
                    },
                    "objects nest deeper than 64 levels"},
        HostileCase{"TemplateCopyNestedTooDeep",
                    [] {
                      // The template's 64 levels are legal alone. Placed at B, on level 2, its
                      // first object takes B's place and its last lands on level 65, so depth must
                      // be counted through the placement.
                      return Files{{"scenes/Hostile.json", Scene(R"({"name": "A", "children": [{"name": "B",
                                      "template": "templates/Deep.json"}]})")},
                                   {"templates/Deep.json", Scene(Chain(64))}};
                    },
                    "templates/Deep.json: object 'A/L/L/L"},
        HostileCase{"ExponentialTemplateFanOut",
                    [] {
                      // The limit trips inside T4, whose 101,111 objects are over 100,000, so the
                      // million objects of T5 are never built.
                      Files files = FanOut(5);
                      files["scenes/Hostile.json"] =
                          Scene(R"({"name": "A", "template": "templates/T5.json"})");
                      return files;
                    },
                    "templates/T4.json: more than 100000 objects, template copies included"},
        HostileCase{"FileLargerThan16MB",
                    [] {
                      // 17 << 20 is 17,825,792 bytes in one string. The JSON is otherwise valid,
                      // so size is the only ground for refusal.
                      return Files{{"scenes/Hostile.json",
                                    Scene(R"({"name": ")" + std::string(17 << 20, 'x') + "\"}")}};
                    },
                    "scenes/Hostile.json: larger than the 16 MB a content file may hold"},
        HostileCase{"JsonNestedTooDeep",
                    [] {
                      // These are bare arrays, not objects in a scene, so the limit of 64 object
                      // levels does not apply. The whole file has its own limit on nesting, which
                      // 300 brackets pass.
                      return Files{
                          {"scenes/Hostile.json", Scene(R"({"name": "A", "tag": )" + std::string(300, '[') +
                                                        std::string(300, ']') + "}")}};
                    },
                    "scenes/Hostile.json: nested deeper than 256 levels"},
        HostileCase{"EnumNumberOutOfRange",
                    [] {
                      // One past the last value, 8.
                      return Files{
                          {"scenes/Hostile.json", Scene(R"({"name": "A", "components": [{"type": "Text",
                                      "alignment": 9}]})")}};
                    },
                    "object 'A': Text.alignment: expected a whole number from 0 to 8"},
        HostileCase{"NegativeEnumNumber",
                    [] {
                      return Files{
                          {"scenes/Hostile.json", Scene(R"({"name": "A", "components": [{"type": "Image",
                                      "fillMethod": -1}]})")}};
                    },
                    "object 'A': Image.fillMethod: expected a whole number from 0 to 4"},
        HostileCase{"TooManyParticles",
                    [] {
                      // Two billion still fits a 32-bit int, so the field's own limit has to
                      // refuse it, not the check on number range.
                      return Files{{"scenes/Hostile.json", Scene(R"({"name": "A", "components": [{"type":
                                      "ParticleSystem", "maxParticles": 2000000000}]})")}};
                    },
                    "object 'A': ParticleSystem.maxParticles: must be from 0 to 10000"}),
    [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

using HostileFileSystemTest = HostileContentFixture;
using ContentLimitsTest = HostileContentFixture;

// Asks the asset database directly instead of loading a scene, so each path is judged alone. What
// counts is where a link leads, not that it is a link.
TEST_F(HostileFileSystemTest, OnlyRegularFilesInsideTheContentFolderAreRead) {
  const std::filesystem::path root = folder_.Root();
  folder_.Write("templates/Inside.json", Scene(R"({"name": "Inside"})"));
  std::filesystem::create_symlink(root / "templates/Inside.json", root / "templates/Link.json");
  std::filesystem::create_symlink("/etc/hostname", root / "templates/Out.json");
  // A link to a directory, so the escape is in the middle of the path. This test makes no
  // other.json: the expected message is about leaving the folder, not about a missing file.
  std::filesystem::create_symlink(root.parent_path(), root / "up");
  // Opening a FIFO for reading blocks until something writes to it, so the loader has to look at
  // the file's kind before opening it.
  ASSERT_EQ(::mkfifo((root / "templates/Fifo.json").c_str(), 0600), 0);
  const struct {
    const char* path;
    const char* message;  // empty: loads
  } cases[] = {
      {"templates/Link.json", ""},
      {"templates/Out.json", "asset path 'templates/Out.json' leads out of the content folder"},
      {"up/other.json", "asset path 'up/other.json' leads out of the content folder"},
      {"templates/Fifo.json", "templates/Fifo.json: not a regular file"},
  };
  for (const auto& c : cases) {
    // A new context for each case, so the first error found below belongs to this path.
    LoadContext ctx("test", &engine_.assets());
    auto loaded = engine_.assets().Load<Template>(c.path, ctx);
    // True when the message is the empty string, whose first character is the terminating zero.
    if (!*c.message) {
      EXPECT_NE(loaded, nullptr) << c.path;
      continue;
    }
    EXPECT_EQ(loaded, nullptr) << c.path;
    // Must stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(ctx.Errors().empty()) << c.path;
    EXPECT_NE(ctx.Errors().front().find(c.message), std::string::npos) << ctx.Errors().front();
  }
}

// The counterpart of the refusals: 64 levels, thousands of copied objects and a record and
// template that name each other are all accepted, so the limits are not too tight.
TEST_F(ContentLimitsTest, FilesWithinTheLimitsLoad) {
  Files files = FanOut(3);  // 10,111 objects
  files["scenes/Hostile.json"] = Scene(Chain(64) + R"(, {"name": "Copies", "template": "templates/T3.json"},
    {"name": "R", "components": [{"type": "Service", "record": "data/R.json"}]})");
  // A record and a template may name each other.
  files["data/R.json"] = R"({"type": "Ledger", "prefab": "templates/P.json"})";
  files["templates/P.json"] =
      Scene(R"({"name": "P", "components": [{"type": "Service", "record": "data/R.json"}]})");
  Write(files);
  ASSERT_TRUE(engine_.sceneLoader().LoadNow(1)) << LoggedLines();
  // The chain, the copy of T3 and R. P is referred to by the record but not placed, so it adds no
  // object.
  EXPECT_EQ(engine_.ActiveScene().objects().size(), 64u + 10111u + 1u);
  const Service* holder = GameObject::Find("R")->GetComponent<Service>();
  GameObject* p = holder->record->prefab->Instantiate();
  // Compares pointers: the copy of P must lead back to the very record that R holds, not to a
  // second load of the file or to null.
  EXPECT_EQ(p->GetComponent<Service>()->record, holder->record);
}

// Here the loop exists only at run time: the field refers to the template without placing it, so
// the file loads, and Instantiate has to stop the second copy.
TEST_F(ContentLimitsTest, AComponentCopyingItsOwnTemplateWhileWakingDoesNotRecurse) {
  folder_.Write("templates/Service.json", Scene(R"({"name": "Service", "components": [{"type": "Service",
                  "spawnOnAwake": "templates/Service.json"}]})"));
  LoadContext ctx("test", &engine_.assets());
  auto service = engine_.assets().Load<Template>("templates/Service.json", ctx);
  ASSERT_NE(service, nullptr);
  ASSERT_NE(service->Instantiate(), nullptr);
  // The outer copy stays and the nested one is never added to the scene.
  EXPECT_EQ(engine_.ActiveScene().objects().size(), 2u) << "Calm and one Service";
  EXPECT_TRUE(
      Log::Contains("templates/Service.json -> templates/Service.json: a template's copy may not create "
                    "copies of itself while it wakes"));
  engine_.Tick(1.0f / 60);
}

TEST_F(ContentLimitsTest, AParticleSystemNeverHoldsMoreThanItsLimit) {
  auto* particles = GameObject::Create("Smoke")->AddComponent<ParticleSystem>();
  // Set in code, so the range check made on loading does not see it; Emit has to hold to the limit
  // by itself.
  particles->maxParticles = 2000000000;
  particles->Emit(2000000000);
  EXPECT_EQ(particles->particles().size(), static_cast<size_t>(ParticleSystem::kParticleLimit));
}

}  // namespace
