// A generated kit read back with the game's and the framework's own readers, the way the game reads it:
// pictures, sounds and particles through the archive, the rest from the disk. The kit's own checks say
// what it meant to write; these say that the game can use what it wrote, and all of it.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "BuildPaths.h"
#include "framework/audio/Mixer.h"
#include "framework/audio/SampleLoader.h"
#include "framework/audio/StreamingMusicInterface.h"
#include "framework/files/ImageLoader.h"
#include "framework/files/PakInterface.h"
#include "framework/files/WideTextFile.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/platform/Utf.h"
#include "game/app/GameTexts.h"
#include "game/data/BoardLayout.h"
#include "game/data/DataKitNames.h"
#include "game/data/GameSettings.h"
#include "game/data/LevelReader.h"
#include "game/data/XmlDocument.h"
#include "render/animation/AnimationFile.h"
#include "render/animation/detail/AnimationText.h"
#include "render/particles/ParticleFile.h"

namespace {

namespace fs = std::filesystem;


// Cuts at the last dot anywhere in the path, e.g. "particles/spark.psi" gives "particles/spark";
// with no dot, rfind gives npos and the whole path is kept.
std::string WithoutExtension(const std::string& path) { return path.substr(0, path.rfind('.')); }

// Lowercases ASCII letters only; any other byte, including those of UTF-8 sequences, passes
// unchanged, e.g. "Fonts/A.TXT" gives "fonts/a.txt".
std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return text;
}

// At least four hex digits, so char16_t 0xE9 prints as "U+00E9".
std::string CodePoint(char16_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

// The kit as a player's data root: the generator's own output folder, read through a file layer with
// its archive registered, as the game starts up. A reduced kit is enough: it has every kind of file the
// full one has, drawn by the same code; the build makes it once for every test.
class GeneratedKit {
 public:
  // Problems are stored rather than thrown, so SetUp can report them in each test; the layer is
  // created even when main.pak is missing, so Layer() always has an object to return.
  GeneratedKit() : root(ZUNDO_SUBSET_KIT_DIR) {
    if (!fs::exists(root / "main.pak")) failure = "no reduced kit in " + root.string();
    layer = std::make_unique<Quor::PakInterface>(root);
    if (failure.empty() && !layer->AddArchive((root / "main.pak").string()))
      failure = "main.pak does not open";
    // Archive entries are added first, then loose disk files; both go into one set, so a path
    // present in both places is listed once.
    for (const auto& [key, entry] : layer->GetEntries()) {
      // The archive registers itself at offset 0, where no content can start.
      if (entry->start == 0) continue;
      std::string path = entry->name;
      // Archive names may use backslashes; turning them into forward slashes makes them match disk
      // paths, e.g. "images\\a.png" gives "images/a.png".
      for (char& c : path) c = c == '\\' ? '/' : c;
      files.insert(path);
    }
    // Without this check the recursive iterator would throw on a missing root; the failure is
    // already recorded above.
    if (!fs::exists(root)) return;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
      const std::string path = fs::relative(item.path(), root).generic_string();
      // The archive itself is not a data file, so it is left out of the list.
      if (item.is_regular_file() && path != "main.pak") files.insert(path);
    }
  }

  const std::string& Failure() const { return failure; }
  Quor::PakInterface& Layer() { return *layer; }
  // Where a file the game opens straight from the disk lies.
  std::string OnDisk(const std::string& path) const { return (root / path).string(); }
  // Every file, loose or archived, by its path in the data root.
  const std::set<std::string>& Files() const { return files; }
  // The prefix match is case-sensitive, but the extension is matched against the lowercased path,
  // so it must be passed in lowercase; an empty extension matches every file under the prefix.
  std::vector<std::string> Files(std::string_view prefix, std::string_view extension) const {
    std::vector<std::string> matches;
    for (const std::string& path : files) {
      if (path.starts_with(prefix) && Lower(path).ends_with(extension)) matches.push_back(path);
    }
    return matches;
  }
  // Through the file layer, as the game's readers of archived data look.
  bool Opens(const std::string& path) const {
    // Only whether the layer opens the file is tested; its content is not read.
    std::unique_ptr<Quor::PakStream> stream = layer->FOpen(path.c_str(), "rb");
    if (!stream) return false;
    layer->FClose(std::move(stream));
    return true;
  }

 private:
  fs::path root;
  std::string failure;
  std::unique_ptr<Quor::PakInterface> layer;
  std::set<std::string> files;
};

class KitReadable : public ::testing::Test {
 protected:
  // The kit is read once for the whole suite and shared by every test through this static pointer.
  static void SetUpTestSuite() { kit = std::make_unique<GeneratedKit>(); }
  static void TearDownTestSuite() { kit.reset(); }
  // Each test stops at once if the kit was not found or its archive did not open, giving the
  // stored reason.
  void SetUp() override { ASSERT_TRUE(kit->Failure().empty()) << kit->Failure(); }

  // Takes a picture name as the game writes it, e.g. without an extension.
  static bool PictureLoads(const std::string& name) { return Quor::LoadImageFile(name, true) != nullptr; }

  // EXPECT rather than ASSERT, so a failed load still returns the texts object and each later
  // lookup reports its own id.
  static CGameTexts Texts() {
    CGameTexts texts;
    EXPECT_TRUE(texts.Load()) << CGameTexts::kDefaultPath << " does not open";
    return texts;
  }

  static std::unique_ptr<GeneratedKit> kit;
  // Created with each test's fixture, so while a test runs the free Pak functions used below read
  // through the kit's layer.
  Quor::ScopedPakInterface published{&kit->Layer()};
};

std::unique_ptr<GeneratedKit> KitReadable::kit;

// Numbered levels run from 1 up to this value, inclusive.
int LastLevel() { return kFinalLevelNumber; }

// For example, 3 gives "data/levels/level_3.xml".
std::string LevelPath(int number) { return "data/levels/level_" + std::to_string(number) + ".xml"; }

TEST_F(KitReadable, EveryLevelFileReadsWithoutWarningsAndNamesFilesThatExist) {
  std::vector<std::string> levels;
  for (int number = 1; number <= LastLevel(); ++number) levels.push_back(LevelPath(number));
  for (const char* size : {"small", "medium", "big"})
    levels.push_back(std::string("data/levels/survival_") + size + ".xml");

  // Every path the reader asks for is recorded, including files a level pulls in beyond its own,
  // so the last loop can find level files no board reads.
  std::set<std::string> read;
  const CXmlSource source = [&](const std::string& path) {
    read.insert(path);
    return LoadXmlFile(kit->OnDisk(path));
  };
  for (const std::string& path : levels) {
    // A survival board reads the same file on every difficulty.
    const bool survival = path.find("survival_") != std::string::npos;
    // Numbered levels are read once per difficulty, so a fault that only one difficulty reaches is
    // still found.
    const std::vector<Difficulty> difficulties =
        survival ? std::vector{Difficulty::Normal}
                 : std::vector{Difficulty::Easy, Difficulty::Normal, Difficulty::Hard};
    for (const Difficulty difficulty : difficulties) {
      // A fresh set of carried values for each read, so nothing left by an earlier level changes
      // how this one reads.
      CCarriedLevelValues carried;
      std::vector<std::string> warnings;
      const CLevelDefinition level = ReadLevelDefinition(path, difficulty, source, carried, warnings);
      for (const std::string& warning : warnings) ADD_FAILURE() << warning;
      const std::string& file = level.readPath;
      EXPECT_EQ(level.isSurvival, survival) << file;
      if (level.isSurvival) {
        EXPECT_FALSE(level.survivalSteps.empty()) << file << " has no steps";
        for (const auto& [number, step] : level.survivalSteps) {
          EXPECT_TRUE(!step.music || kit->Opens(*step.music))
              << file << " step " << number << ": " << step.music.value_or("");
        }
      } else {
        // A non-boss level with no balls to collect is reported as impossible to win.
        EXPECT_TRUE(level.isBossLevel || !level.needBalls.empty()) << file << " can never be won";
      }
      // Backgrounds are named relative to the menu parts folder and without an extension.
      EXPECT_TRUE(PictureLoads("images/mainmenu/menuparts/" + level.background))
          << file << ": " << level.background;
      // An unset music value becomes an empty string, which the loop treats like an empty second
      // tune or next level: nothing to open.
      const std::string music = level.music.value_or("");
      for (const std::string* named : {&music, &level.music2, &level.nextLevel}) {
        EXPECT_TRUE(named->empty() || kit->Opens(*named)) << file << ": " << *named;
      }
      for (const std::string* dialog : {&level.startDialog, &level.dialogBeforeStart}) {
        EXPECT_TRUE(dialog->empty() || LoadXmlFile(kit->OnDisk(*dialog))) << file << ": " << *dialog;
      }
    }
  }
  // Any level file under data/levels that no board read is reported; this is why the source
  // callback above records paths.
  for (const std::string& path : kit->Files("data/levels/", ".xml")) {
    EXPECT_TRUE(read.contains(path)) << path << " is never read by any board";
  }
}

TEST_F(KitReadable, SettingsReadWithoutWarningsAndMarkEveryLevelOnTheMap) {
  std::vector<std::string> warnings;
  const CGameSettings settings = LoadGameSettings(kit->OnDisk("data/gameSettings.xml"), warnings);
  for (const std::string& warning : warnings) ADD_FAILURE() << warning;
  for (int number = 1; number <= LastLevel(); ++number) {
    // Every level from 1 to the last needs a marker, and the file it names must exist under
    // data/levels on the disk.
    const CMapMarker* marker = FindMapMarker(settings, number);
    ASSERT_NE(marker, nullptr) << "level " << number << " has no marker on the map";
    EXPECT_TRUE(fs::exists(kit->OnDisk("data/levels/" + marker->xml))) << marker->xml;
  }
}

TEST_F(KitReadable, EveryPictureDecodesAsItselfUnderItsOwnName) {
  std::set<std::string> names;
  for (const std::string& path : kit->Files()) {
    // Text after the last dot, lowercased; with no dot, npos + 1 wraps to 0 and the whole path is
    // taken as the extension, which matches none of the formats.
    const std::string extension = Lower(path.substr(path.rfind('.') + 1));
    if (!std::set<std::string>{"tga", "jpg", "png", "gif", "j2k", "jp2"}.contains(extension)) continue;
    // The game names pictures without an extension and takes the first format found.
    const std::string name = WithoutExtension(path);
    // Names are compared lowercased, so "images/A.png" and "images/a.jpg" collide and the second
    // one fails.
    EXPECT_TRUE(names.insert(Lower(name)).second)
        << path << " hides, or is hidden by, a picture of the same name";
    Quor::ImageLoadFailure failure;
    // Loaded by name without extension, as the game asks for it; the loader's reason is shown on
    // failure.
    const std::unique_ptr<Quor::DecodedImage> loaded = Quor::LoadImageFile(name, true, &failure);
    ASSERT_NE(loaded, nullptr) << path << ": " << failure.reason;
    // No other picture of the kit is taken for its alpha companion.
    const std::unique_ptr<Quor::DecodedImage> alone = Quor::LoadImageFile(path, false);
    ASSERT_NE(alone, nullptr) << path;
    // Equal pixels show that the load by name found this very file and changed nothing.
    EXPECT_TRUE(loaded->pixels == alone->pixels) << path << " is changed by an alpha companion";
  }
  // Without this, a kit with no pictures at all would pass.
  EXPECT_FALSE(names.empty());
}

// Which texts each font draws; every font also draws numbers.
struct FontUse {
  const char* descriptor;
  // Files whose characters the font must draw; an empty list leaves only the digits.
  std::vector<const char*> texts;
};

const std::vector<FontUse>& FontUses() {
  static const char* const kTexts = CGameTexts::kDefaultPath;
  static const std::vector<FontUse> uses = {
      {"fonts/simplefont.txt", {kTexts}},
      {"fonts/simpleFont_green.txt", {kTexts}},
      {"fonts/simplefont_small.txt", {kTexts}},
      {"fonts/simplefont_big.txt", {}},
      {"fonts/simplefont_med.txt", {kTexts}},
      {"fonts/dialogsFont.txt", {kTexts, "data/credits.txt"}},
      {"fonts/tipsFont.txt", {kTexts}},
      {"fonts/snowFont.txt", {}},
      {"fonts/fogFont.txt", {}},
      {"fonts/scoresFont.txt", {}},
      {"fonts/headlinefont.txt", {kTexts}},
  };
  return uses;
}

// Lets the font read its pictures through the same image loader as the game; null when the picture
// does not decode.
std::shared_ptr<Quor::MemoryImage> LoadMemoryImage(const std::string& path) {
  const std::unique_ptr<Quor::DecodedImage> decoded = Quor::LoadImageFile(path, true);
  if (!decoded) return nullptr;
  auto image = std::make_shared<Quor::MemoryImage>();
  image->SetBits(decoded->pixels, decoded->width, decoded->height);
  return image;
}

// A character counts as present if any layer has a glyph for it after the font's own character
// mapping.
bool HasGlyph(const Quor::FontData& font, char16_t c) {
  for (const auto& layer : font.GetLayers()) {
    if (layer->FindChar(font.MapChar(c)) != nullptr) return true;
  }
  return false;
}

TEST_F(KitReadable, EveryFontParsesAndHasAGlyphForEveryCharacterItDraws) {
  std::vector<std::u16string> errors;
  // Font errors are gathered here and reported once all fonts are checked, so one bad font does
  // not hide the others.
  const Quor::FontServices services{LoadMemoryImage,
                                    [&](const std::u16string& text) { errors.push_back(text); }};
  std::set<std::string> used;
  // Used both ways: every font file in the kit must be listed, and every listed font is checked
  // for its texts below.
  for (const FontUse& use : FontUses()) used.insert(use.descriptor);
  for (const std::string& path : kit->Files("fonts/", ".txt")) {
    EXPECT_TRUE(used.contains(path)) << path << " is a font no text is drawn with";
    Quor::ImageFont font(services, path);
    const Quor::FontData& data = font.GetFontData();
    EXPECT_TRUE(data.IsLoaded()) << path;
    EXPECT_FALSE(data.GetLayers().empty()) << path;
    for (const auto& layer : data.GetLayers()) {
      ASSERT_NE(layer->image, nullptr) << path;
      const Quor::MemoryImage& image = *layer->image;
      layer->ForEachChar([&](char16_t c, const Quor::CharData& glyph) {
        const Quor::Rect& r = glyph.imageRect;
        // Each glyph rectangle must lie inside its layer's picture, e.g. on a 64-wide picture x 60
        // with width 8 ends at 68 and fails.
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.width >= 0 && r.height >= 0 && r.x + r.width <= image.width &&
                    r.y + r.height <= image.height)
            << path << ": the glyph of " << CodePoint(c) << " lies outside the picture";
      });
    }
  }

  for (const FontUse& use : FontUses()) {
    Quor::ImageFont font(services, use.descriptor);
    // Digits are always checked, since every font draws numbers.
    std::u16string characters = u"0123456789";
    for (const char* textFile : use.texts) {
      // A text file without a byte-order mark is read as UTF-16 little-endian.
      const std::optional<std::u16string> text =
          Quor::ReadWideTextFile(textFile, Quor::UnmarkedText::kUtf16LittleEndian);
      ASSERT_TRUE(text) << textFile;
      characters += *text;
    }
    // A set, so each missing character is reported once, in code point order, however often it
    // appears.
    std::set<char16_t> missing;
    for (const char16_t c : characters) {
      // Newlines break lines and need no glyph.
      if (c != u'\n' && !HasGlyph(font.GetFontData(), c)) missing.insert(c);
    }
    for (const char16_t c : missing) ADD_FAILURE() << use.descriptor << " has no glyph for " << CodePoint(c);
  }
  for (const std::u16string& error : errors) ADD_FAILURE() << Quor::ToUtf8(error);
}

TEST_F(KitReadable, EverySoundDecodesAndEveryTuneOpensForStreaming) {
  // No cache folder: every load decodes the kit's own file.
  const Quor::SampleLoader loader("");
  size_t sounds = 0;
  // Everything under sounds/ is listed and filtered by extension here, since other files may lie
  // there too.
  for (const std::string& path : kit->Files("sounds/", "")) {
    const std::string extension = Lower(path.substr(path.rfind('.') + 1));
    if (extension != "wav" && extension != "ogg" && extension != "au") continue;
    ++sounds;
    // Loaded by name without extension, so the loader itself picks which file to use.
    const Quor::LoadedSample sample = loader.Load(WithoutExtension(path));
    // Another origin would mean a file of the same name shadows this one.
    EXPECT_EQ(Quor::OriginName(sample.origin), extension) << path;
    ASSERT_NE(sample.data, nullptr) << path;
    // A sound that decodes to no frames counts as a failure.
    EXPECT_GT(sample.data->Frames(), 0) << path;
  }
  EXPECT_GT(sounds, 0u);

  Quor::Mixer mixer;
  Quor::StreamingMusicInterface music(mixer);
  // Every .ogg anywhere in the kit must open for streaming; each one's id is its position in this
  // list.
  const std::vector<std::string> tunes = kit->Files("", ".ogg");
  EXPECT_FALSE(tunes.empty());
  for (size_t id = 0; id < tunes.size(); ++id) {
    EXPECT_TRUE(music.LoadMusic(static_cast<int32_t>(id), tunes[id])) << tunes[id];
  }
}

// Non-blank lines, by the animation reader's own line rules.
size_t LineCount(const std::string& text) {
  // Uses the animation reader's own line rules, so the count matches what the reader sees.
  Quor::detail::AnimationLineReader lines(text);
  size_t count = 0;
  while (!lines.AtEnd()) count += lines.NextLine().empty() ? 0 : 1;
  return count;
}

TEST_F(KitReadable, EveryParticleAndAnimationFileParsesWhole) {
  const std::vector<std::string> particles = kit->Files("particles/", ".psi");
  EXPECT_FALSE(particles.empty());
  for (const std::string& path : particles) {
    std::string whyNot;
    // Read through the kit's layer; whyNot holds the reader's reason when it fails.
    const std::optional<Quor::ParticleDescription> description = Quor::LoadParticleFile(path, &whyNot);
    ASSERT_TRUE(description) << whyNot;
    const Quor::ParticleInfo& info = description->info;
    EXPECT_GT(info.emission, 0) << path;
    // A lifetime must be positive unless it is the endless marker.
    EXPECT_TRUE(info.lifetime > 0 || info.lifetime == Quor::ParticleInfo::kEndless) << path;
    EXPECT_TRUE(info.particleLifeMin > 0 && info.particleLifeMin <= info.particleLifeMax) << path;
    for (const auto* colour : {&info.colourStart, &info.colourEnd}) {
      for (const float channel : *colour) EXPECT_TRUE(channel >= 0 && channel <= 1) << path;
    }
    // The particle manager draws "particles/<id>.psi" with the picture "images/particles/<id>".
    const std::string id = WithoutExtension(path.substr(std::string_view("particles/").size()));
    EXPECT_TRUE(PictureLoads("images/particles/" + id)) << path << " has no picture";
  }

  const std::vector<std::string> animations = kit->Files("", ".anm");
  EXPECT_FALSE(animations.empty());
  for (const std::string& path : animations) {
    std::string whyNot;
    const std::optional<Quor::AnimationData> animation = Quor::ReadAnimationFile(path, &whyNot);
    ASSERT_TRUE(animation) << path << ": " << whyNot;
    EXPECT_GT(animation->fps, 0) << path;
    EXPECT_FALSE(animation->keyframes.empty()) << path;
    EXPECT_GT(animation->triangleCount, 0) << path;
    for (const Quor::AnimationPoint& corner : animation->texCoords) {
      EXPECT_TRUE(corner.x >= 0 && corner.x <= 1 && corner.y >= 0 && corner.y <= 1) << path;
    }
    for (const Quor::AnimationKeyframe& keyframe : animation->keyframes) {
      EXPECT_TRUE(keyframe.alpha >= 0 && keyframe.alpha <= 1) << path;
    }
    // The reader reads missing numbers as 0, so only the count of lines tells a whole file: counts,
    // the keyframe lines, texture corners and the corners of every keyframe, nothing left over.
    const size_t corners = 3 * static_cast<size_t>(animation->triangleCount);
    std::string text;
    // Read raw through the same file layer, since the file may be in the archive.
    std::unique_ptr<Quor::PakStream> stream = Quor::PakFOpen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr) << path;
    char chunk[4096];
    for (size_t n = 0; (n = Quor::PakFRead(chunk, 1, sizeof chunk, *stream)) > 0;) text.append(chunk, n);
    Quor::PakFClose(std::move(stream));
    EXPECT_EQ(LineCount(text), 3 + animation->keyframes.size() * (1 + corners) + corners) << path;
  }
}

TEST_F(KitReadable, EveryFileAndTextTheGameCodeNamesIsThere) {
  // A reduced kit keeps the first and the last frame of each sequence: the ends the game counts to.
  struct Sequence {
    const char* pattern;
    int count;
  };
  // Each pattern is a printf format taking one frame number.
  for (const Sequence& sequence : {Sequence{KitNames::kLifeGainFrames, KitNames::kLifeFrameCount},
                                   Sequence{KitNames::kLifeLossFrames, KitNames::kLifeFrameCount},
                                   Sequence{KitNames::kTubeDropFrames, KitNames::kTubeDropFrameCount}}) {
    // Only the first and last frames are checked, since a reduced kit keeps just those.
    for (const int frame : {1, sequence.count}) {
      char name[256];
      // snprintf cuts a longer name at 255 characters, so the name is always terminated.
      std::snprintf(name, sizeof name, sequence.pattern, frame);
      EXPECT_TRUE(PictureLoads(name)) << name;
    }
  }
  EXPECT_TRUE(PictureLoads("images/tube"));
  // The spell trail is checked as the particle manager would use it: its .psi file and a picture
  // under images/particles with the same id.
  EXPECT_TRUE(Quor::LoadParticleFile(std::string("particles/") + KitNames::kFlyingSpellTrail + ".psi"));
  EXPECT_TRUE(PictureLoads(std::string("images/particles/") + KitNames::kFlyingSpellTrail));

  const CGameTexts texts = Texts();
  for (const int id :
       {KitNames::kLostLifeTextId, KitNames::kLivesLabelTextId, KitNames::kCoinsLabelTextId,
        KitNames::kTimeLabelTextId, KitNames::kScoreLabelTextId, KitNames::kLevelLabelTextId}) {
    // Each text id the game code uses must give non-empty text.
    EXPECT_FALSE(texts.GetText(id).empty()) << "text " << id;
  }
}

// Attributes that hold a text id or a picture name in the dialog, story, book and banner files.
TEST_F(KitReadable, DataFilesNameOnlyTextsAndPicturesThatExist) {
  const CGameTexts texts = Texts();
  // A missing attribute comes back as "", which atoi turns into 0, so it is checked as text 0.
  const auto expectText = [&](const std::string& file, const std::string& id) {
    EXPECT_FALSE(texts.GetText(std::atoi(id.c_str())).empty())
        << file << " names text " << id << ", which is empty";
  };
  // A file that does not parse is reported, and an empty element is returned so the loops over its
  // children do nothing.
  const auto load = [&](const std::string& file) {
    std::optional<CXmlElement> root = LoadXmlFile(kit->OnDisk(file));
    EXPECT_TRUE(root) << file << " is not well-formed";
    return root ? *root : CXmlElement("");
  };
  // Every data XML is loaded once, only to check that it parses.
  for (const std::string& file : kit->Files("data/", ".xml")) load(file);

  for (const std::string& file : kit->Files("data/dialogs/", ".xml")) {
    const CXmlElement dialog = load(file);
    EXPECT_FALSE(dialog.GetChildren().empty()) << file << " has no pages";
    // Each page names its text id under "text".
    for (const CXmlElement& page : dialog.GetChildren()) expectText(file, page.GetText("text", ""));
  }
  for (const std::string& file : {std::string("data/start_story.xml"), std::string("data/end_story.xml")}) {
    const CXmlElement story = load(file);
    EXPECT_FALSE(story.GetAttributes().empty()) << file << " has no captions";
    // Every attribute of a story's root element is a caption text id.
    for (const CXmlAttribute& caption : story.GetAttributes()) expectText(file, caption.value);
  }
  const CXmlElement book = load("data/book.xml");
  // Each book section must list entries, each with a header text, a body text and an icon picture.
  for (const CXmlElement& section : book.GetChildren()) {
    EXPECT_FALSE(section.GetChildren().empty()) << "data/book.xml <" << section.GetName() << "> is empty";
    for (const CXmlElement& entry : section.GetChildren()) {
      expectText("data/book.xml", entry.GetText("header", ""));
      expectText("data/book.xml", entry.GetText("text", ""));
      // The icon is a picture name given as the game writes it.
      EXPECT_TRUE(PictureLoads(entry.GetText("icon", ""))) << entry.GetText("icon", "");
    }
  }
  for (const std::string& file : {std::string("data/start_images.xml"), std::string("data/win_images.xml")}) {
    const CXmlElement banner = load(file);
    EXPECT_FALSE(banner.GetChildren().empty()) << file << " has no letters";
    for (const CXmlElement& letter : banner.GetChildren()) {
      // Each letter of a banner names its own picture.
      EXPECT_TRUE(PictureLoads(letter.GetText("name", ""))) << file << ": " << letter.GetText("name", "");
    }
  }
}

}  // namespace
