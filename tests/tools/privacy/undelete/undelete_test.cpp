// The program on its drives: the test's prefix maps the NTFS test image as drive E:, whose raw volume \\.\E: reads it.
#include <cstdio>

#include "foundation/globals.h"
#include "foundation/texts.h"
#include "platform/files.h"
#include "support/support.h"
#include "ui/message_box.h"
#include "undelete/filter_dialog.h"
#include "undelete/main_window.h"
#include "undelete/raw_volume.h"
#include "undelete/restore_dialog.h"
#include "undelete/scan_dialog.h"
#include "undelete/texts.h"

namespace undelete {
namespace {

// What the image's files hold: lines of "NAME line NNNNNN\n", cut to the size.
formats::Bytes Pattern(const char* name, size_t size) {
  std::string text;
  char line[64];
  for (int n = 0; text.size() < size; ++n) {
    std::snprintf(line, sizeof line, "%s line %06d\n", name, n);
    text += line;
  }
  text.resize(size);
  return {text.begin(), text.end()};
}

formats::Bytes SparseContent() {
  formats::Bytes expected(262144, 0);
  const formats::Bytes data = Pattern("sparse", 12288);
  for (const auto& [block, at] : {std::pair{0, 0}, {1, 32}, {2, 63}}) {
    std::copy_n(data.begin() + block * 4096, 4096, expected.begin() + at * 4096);
  }
  return expected;
}

uint64_t WrittenTime(const std::wstring& path) {
  auto file = platform::File::Open(path, platform::File::kRead);
  FILETIME written{};
  if (!file || !::GetFileTime(file->Handle(), nullptr, nullptr, &written)) return 0;
  return uint64_t{written.dwHighDateTime} << 32 | written.dwLowDateTime;
}

class Undelete : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(foundation::InitGlobals());
    ASSERT_TRUE(platform::FolderExists(L"E:\\"))
        << "drive E: is not mapped: run this test through ctest, or with DRIVE_IMAGES=e=<the NTFS test image>";
  }
  test::ScratchRegistry registry;
  test::ScratchFolder output;
};

TEST_F(Undelete, ReadsTheRawVolumeAndListsItWithWhatItRecordsItself) {
  auto volume = RawVolume::Open(L'E');
  ASSERT_TRUE(volume) << volume.Error().Code();
  EXPECT_EQ((*volume)->SectorSize(), 512u);
  EXPECT_EQ((*volume)->ByteSize(), 16u << 20);
  formats::Bytes boot(512);
  ASSERT_TRUE((*volume)->ReadSectors(0, boot));
  EXPECT_EQ(std::string(boot.begin() + 3, boot.begin() + 11), "NTFS    ");
  EXPECT_FALSE((*volume)->ReadSectors((*volume)->SectorCount(), boot));

  // The system knows nothing of the image's volume; the drive list still holds it, with the volume's own label.
  Logger log([] { return std::wstring(L"now"); });
  TRecovery engine(log);
  EXPECT_EQ(engine.RefreshDrives(), Error::NoError);
  ASSERT_EQ(engine.Drives().size(), 1u);
  const Drive& drive = engine.Drives()[0];
  EXPECT_EQ(drive.Caption(), L"E: (Fixture)");
  EXPECT_EQ(drive.info.system, FileSystem::Ntfs);
  EXPECT_NE(drive.info.serial, 0u);
  EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr(L"Disk [-E-]:: Volume Label: Fixture")));
}

// The rows of the result list, by name.
ui::RowId RowNamed(TfrmMain& window, std::wstring_view name) {
  ResultsModel& rows = window.ResultRows();
  for (size_t i = 0; i < rows.Count(); ++i) {
    if (rows.Text(rows.Child(ui::kNoRow, i), kColumnName) == name) return rows.Child(ui::kNoRow, i);
  }
  ADD_FAILURE() << "no row " << formats::ToUtf8(name);
  return ui::kNoRow;
}

TEST_F(Undelete, SearchesTheDriveAndRestoresTickedFilesByteForByte) {
  TfrmMain window;
  window.browseForFolder = [&](HWND, std::wstring_view, std::wstring_view, bool) {
    return platform::ExcludeTrailingSlash(output.Path());
  };
  window.ShowModeless();
  const HWND drives = test::FindChild(window.Handle(), {}, L"ComboBox");
  ASSERT_TRUE(test::PumpUntil([&] { return test::TextOf(drives) == L"E: (Fixture)" && ::IsWindowEnabled(drives); }));
  EXPECT_THAT(test::ClippedTexts(window.Handle()), testing::IsEmpty());

  test::Click(test::FindChild(window.Handle(), ui::PlainText(foundation::Text(text::Search))));
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Engine().Scanning(); }));
  EXPECT_EQ(window.ResultRows().Count(), 9u);
  EXPECT_EQ(window.Status().PartText(1), ui::PlainText(foundation::Text(text::Ticked, L"0", L"9")));

  const struct {
    const wchar_t* name;
    formats::Bytes content;
  } files[] = {
      {L"Ωmega résumé.txt", Pattern("resident", 300)},    {L"fragmented.bin", Pattern("fragmented", 81920)},
      {L"compressed.txt", Pattern("compressed", 102400)}, {L"listed.bin", Pattern("listed", 600 * 4096)},
      {L"streams.txt", Pattern("streams", 2000)},         {L"sparse.bin", SparseContent()},
  };
  ui::TreeGrid& grid = window.Results();
  for (const auto& file : files) {
    const ui::RowId row = RowNamed(window, file.name);
    ASSERT_NE(row, ui::kNoRow);
    grid.Select(row);
    ::SendMessageW(grid.Handle(), WM_KEYDOWN, VK_SPACE, 0);
  }
  // reused.bin lies in clusters that another file has taken since.
  const ui::RowId reused = RowNamed(window, L"reused.bin");
  ASSERT_NE(reused, ui::kNoRow);
  grid.Select(reused);
  ::SendMessageW(grid.Handle(), WM_KEYDOWN, VK_SPACE, 0);
  test::Pump();
  EXPECT_EQ(window.Status().PartText(1), ui::PlainText(foundation::Text(text::Ticked, L"7", L"9")));
  test::Screenshot(window.Handle(), L"undelete_results");
  ::SendMessageW(drives, CB_SHOWDROPDOWN, TRUE, 0);
  test::Pump();
  test::Screenshot(window.Handle(), L"undelete_drives");
  ::SendMessageW(drives, CB_SHOWDROPDOWN, FALSE, 0);

  // The summary counts as whole only what came from the file's own clusters, and tells why the other is not.
  test::MessageBoxes boxes({IDOK});
  test::Click(test::FindChild(window.Handle(), ui::PlainText(foundation::Text(text::Restore))));
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Engine().Recovering() && !boxes.shown().empty(); }));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text,
            ui::PlainText(foundation::Text(text::Restored, L"6", output.Path())) + L"\n\n" +
                ui::PlainText(foundation::Text(text::NotRestoredWhole)) + L"\n" +
                ui::PlainText(foundation::Text(text::RestoredOverwritten, output / L"reused.bin")));
  EXPECT_EQ(test::ReadFileBytes(output / L"reused.bin").size(), 65536u);
  for (const auto& file : files) {
    SCOPED_TRACE(formats::ToUtf8(file.name));
    EXPECT_TRUE(test::ReadFileBytes(output / file.name) == file.content);
  }
  // Its named stream comes along, and so does its time.
  const std::string extra = "named stream data\nnamed stream data\nnamed stream data\n";
  EXPECT_TRUE(test::ReadFileBytes(output / L"streams.txt:extra") == formats::Bytes(extra.begin(), extra.end()));
  const FoundFiles& found = window.Engine().Files();
  const size_t streams = window.ResultRows().EntryOf(RowNamed(window, L"streams.txt"));
  EXPECT_EQ(WrittenTime(output / L"streams.txt"), found[streams].file.written);

  // Once more into the same folder: the user is asked before the names there are replaced.
  test::MessageBoxes again({IDOK, IDOK});
  test::Click(test::FindChild(window.Handle(), ui::PlainText(foundation::Text(text::Restore))));
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Engine().Recovering() && again.shown().size() == 2; }));
  EXPECT_THAT(again.shown()[0].text,
              testing::StartsWith(ui::PlainText(foundation::Text(text::NamesExist, output.Path()))));
  EXPECT_THAT(again.shown()[0].text, testing::HasSubstr(L"\nlisted.bin"));
  EXPECT_TRUE(test::ReadFileBytes(output / L"listed.bin") == Pattern("listed", 600 * 4096));
  EXPECT_FALSE(platform::FileExists(output / L"listed (2).bin"));
}

TEST_F(Undelete, ShowsFilesByFolderTypeAndPrefixAndAsksBeforeWritingToTheirDrive) {
  TfrmMain window;
  std::wstring browsed;
  window.browseForFolder = [&](HWND, std::wstring_view, std::wstring_view, bool) { return browsed; };
  window.ShowModeless();
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Engine().Drives().empty(); }));
  test::Pump();
  // A browsed folder is searched alone.
  browsed = L"E:\\docs";
  test::Click(test::FindChild(window.Handle(), ui::PlainText(foundation::Text(text::Browse))));
  test::Click(test::FindChild(window.Handle(), ui::PlainText(foundation::Text(text::Search))));
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Engine().Scanning(); }));
  const auto names = [&] {
    std::vector<std::wstring> shown;
    ResultsModel& rows = window.ResultRows();
    for (size_t i = 0; i < rows.Count(); ++i) shown.push_back(rows.Text(rows.Child(ui::kNoRow, i), kColumnName));
    return shown;
  };
  EXPECT_THAT(names(), testing::UnorderedElementsAre(L"fragmented.bin", L"sparse.bin"));

  // The whole drive, then the quick-find box: names that begin with what is typed, in any case.
  const HWND drives = test::FindChild(window.Handle(), {}, L"ComboBox");
  ::SendMessageW(drives, CB_SETCURSEL, 0, 0);
  test::Click(test::FindChild(window.Handle(), ui::PlainText(foundation::Text(text::Search))));
  ASSERT_TRUE(test::PumpUntil([&] { return !window.Engine().Scanning(); }));
  ASSERT_EQ(names().size(), 9u);
  const HWND find = ::FindWindowExW(window.Handle(), nullptr, L"Edit", nullptr);
  ::SetWindowTextW(find, L"FR");
  test::Pump();
  EXPECT_THAT(names(), testing::ElementsAre(L"fragmented.bin"));
  EXPECT_EQ(window.Status().PartText(0), ui::PlainText(foundation::Text(text::FilterActive)));
  test::Screenshot(window.Handle(), L"undelete_quick_find");
  test::Click(test::FindChild(window.Handle(), ui::PlainText(foundation::Text(text::ClearFind))));
  EXPECT_EQ(names().size(), 9u);

  // Restoring onto the drive that the files lie on asks first; Cancel writes nothing.
  window.Results().Select(window.Results().ShownRow(0));
  ::SendMessageW(window.Results().Handle(), WM_KEYDOWN, VK_SPACE, 0);
  browsed = L"E:\\";
  test::MessageBoxes boxes({IDCANCEL});
  test::Click(test::FindChild(window.Handle(), ui::PlainText(foundation::Text(text::Restore))));
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].text, ui::PlainText(foundation::Text(text::SameDrive)));
  EXPECT_FALSE(window.Engine().Recovering());
}

// The offsets of the FILE record whose file name is `name`, and of its first attribute of that type.
struct Place {
  size_t record = 0, attribute = 0;
};
Place FindRecord(const formats::Bytes& image, std::wstring_view name, uint32_t type) {
  // Records lie on 1 KiB boundaries, wherever the pieces of the MFT are.
  for (size_t at = 0; at + 1024 <= image.size(); at += 1024) {
    if (std::string(image.begin() + at, image.begin() + at + 4) != "FILE") continue;
    formats::ByteReader reader(formats::ByteView(image).subspan(at, 1024));
    std::optional<size_t> wanted;
    bool named = false;
    for (size_t offset = reader.Seek(0x14).U16(); offset + 8 < 1024;) {
      reader.Seek(offset);
      const uint32_t found = reader.U32(), length = reader.U32();
      if (found == 0xFFFFFFFF || length == 0) break;
      if (found == type && !wanted) wanted = at + offset;
      if (found == 0x30) {
        const size_t value = offset + reader.Seek(offset + 0x14).U16();
        std::wstring text;
        for (size_t i = 0; i < image[at + value + 0x40]; ++i) {
          text += static_cast<wchar_t>(image[at + value + 0x42 + 2 * i] | image[at + value + 0x43 + 2 * i] << 8);
        }
        named = named || text == name;
      }
      offset += length;
    }
    if (named && wanted) return {at, *wanted};
  }
  ADD_FAILURE() << "no record of " << formats::ToUtf8(name);
  return {};
}

void Rename(formats::Bytes& image, std::wstring_view from, std::wstring_view to) {
  const Place place = FindRecord(image, from, 0x30);
  formats::ByteReader reader(formats::ByteView(image).subspan(place.attribute));
  const size_t value = place.attribute + reader.Seek(0x14).U16();
  ASSERT_EQ(image[value + 0x40], from.size());
  for (size_t i = 0; i < to.size(); ++i) {
    image[value + 0x42 + 2 * i] = static_cast<uint8_t>(to[i]);
    image[value + 0x43 + 2 * i] = static_cast<uint8_t>(to[i] >> 8);
  }
}

formats::Bytes ReadDriveE() {
  auto raw = RawVolume::Open(L'E');
  EXPECT_TRUE(raw);
  if (!raw) return {};
  formats::Bytes image(static_cast<size_t>((*raw)->ByteSize()));
  EXPECT_TRUE((*raw)->ReadSectors(0, image));
  return image;
}

TEST_F(Undelete, RecoveredNamesStayInTheFolderNeverMeetAndFailuresAreTold) {
  formats::Bytes image = ReadDriveE();
  // Names from a disk may be anything: one that climbs out of its folder, and two files of one name.
  Rename(image, L"sparse.bin", L"..\\..\\evil");
  Rename(image, L"f2399.txt", L"inner.txt");
  // streams.txt is marked encrypted, as its data then is.
  const Place streams = FindRecord(image, L"streams.txt", 0x10);
  formats::ByteReader reader(formats::ByteView(image).subspan(streams.attribute));
  const size_t attributes = streams.attribute + reader.Seek(0x14).U16() + 0x20;
  image[attributes] = 0x20, image[attributes + 1] = 0x40;
  // fragmented.bin's record claims a size far beyond the volume.
  const size_t size = FindRecord(image, L"fragmented.bin", 0x80).attribute + 0x30;
  for (size_t i = 0; i < 8; ++i) image[size + i] = i == 7 ? 0x7F : 0xFF;

  formats::MemorySource source(image);
  Logger log([] { return std::wstring(L"now"); });
  TRecovery engine(log, [&](wchar_t) -> Result<std::unique_ptr<Volume>> {
    return std::unique_ptr<Volume>(std::make_unique<ImageVolume>(source, 512));
  });
  ASSERT_EQ(engine.RefreshDrives({L'E'}), Error::NoError);
  ASSERT_EQ(engine.StartSearch({L"E:\\"}, Filter{}), Error::NoError);
  ASSERT_TRUE(test::PumpUntil([&] { return !engine.Scanning(); }));
  const FoundFiles& found = engine.Files();
  std::vector<size_t> entries;
  for (const wchar_t* path :
       {L"E: (Fixture)\\gone\\inner.txt", L"E: (Fixture)\\crowd\\inner.txt", L"E: (Fixture)\\docs\\..\\..\\evil",
        L"E: (Fixture)\\streams.txt", L"E: (Fixture)\\docs\\fragmented.bin"}) {
    for (size_t i = 0; i < found.Count(); ++i) {
      if (found.FullPath(i) == path) entries.push_back(i);
    }
  }
  ASSERT_EQ(entries.size(), 5u);

  const std::wstring folder = output / L"out\\";
  ASSERT_TRUE(platform::CreateFolders(folder));
  ASSERT_EQ(engine.Recover(entries, folder), Error::NoError);
  ASSERT_TRUE(test::PumpUntil([&] { return !engine.Recovering(); }));
  EXPECT_EQ(engine.RecoveredCount(), 3u);
  EXPECT_TRUE(test::ReadFileBytes(folder + L"inner.txt") == Pattern("inner", 6000));
  EXPECT_TRUE(test::ReadFileBytes(folder + L"inner (2).txt") == Pattern("crowd", 200));
  EXPECT_TRUE(test::ReadFileBytes(folder + L".._.._evil") == SparseContent());
  EXPECT_FALSE(platform::FileExists(output / L"evil"));
  EXPECT_FALSE(platform::FileExists(L"C:\\evil"));
  // The encrypted file is told, not written; the file of the damaged size is written as far as its runs reach, and
  // told as not whole.
  ASSERT_EQ(engine.RecoveryFailures().size(), 2u);
  EXPECT_EQ(engine.RecoveryFailures()[0].kind, RecoveryFailure::Kind::kEncrypted);
  EXPECT_EQ(engine.RecoveryFailures()[0].path, folder + L"streams.txt");
  EXPECT_FALSE(platform::FileExists(folder + L"streams.txt"));
  EXPECT_EQ(engine.RecoveryFailures()[1].kind, RecoveryFailure::Kind::kDamaged);
  EXPECT_EQ(engine.RecoveryFailures()[1].path, folder + L"fragmented.bin");
  EXPECT_TRUE(test::ReadFileBytes(folder + L"fragmented.bin") == Pattern("fragmented", 81920));
  EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr(L"as far as its damaged record tells")));
}

// A volume whose reads wait while the test holds them, so that a search or a recovery can be seen running.
class HeldVolume final : public Volume {
 public:
  HeldVolume(formats::Source& source, std::atomic<int>& reads) : image_(source, 512), reads_(reads) {}
  uint32_t SectorSize() const override { return image_.SectorSize(); }
  uint64_t SectorCount() const override { return image_.SectorCount(); }
  Status ReadSectors(uint64_t first, std::span<uint8_t> into) override {
    while (reads_.fetch_sub(1) <= 0) {
      reads_.fetch_add(1);
      ::Sleep(5);
    }
    return image_.ReadSectors(first, into);
  }

 private:
  ImageVolume image_;
  std::atomic<int>& reads_;
};

TEST_F(Undelete, SearchAndRestoreShowTheirProgressAndStopWhenAsked) {
  const formats::Bytes image = ReadDriveE();
  formats::MemorySource source(image);
  std::atomic<int> reads{1 << 30};
  Logger log([] { return std::wstring(L"now"); });
  TRecovery engine(log, [&](wchar_t) -> Result<std::unique_ptr<Volume>> {
    return std::unique_ptr<Volume>(std::make_unique<HeldVolume>(source, reads));
  });
  ASSERT_EQ(engine.RefreshDrives({L'E'}), Error::NoError);
  ui::Form owner(nullptr, L"owner", ui::Form::Kind::kMain);

  // The search stops partway; what it found so far stays.
  reads = 24;
  {
    Tfrmscan scan(owner, engine, {L"E:\\"});
    scan.ShowModeless();
    ASSERT_TRUE(test::PumpUntil([&] { return reads <= 0 && engine.ScanPercent() > 0; }));
    test::Pump(std::chrono::milliseconds(300));
    EXPECT_THAT(test::ClippedTexts(scan.Handle()), testing::IsEmpty());
    test::Screenshot(scan.Handle(), L"undelete_search");
    test::Click(test::FindChild(scan.Handle(), ui::PlainText(foundation::Text(text::Cancel))));
    reads = 1 << 30;
    ASSERT_TRUE(test::PumpUntil([&] { return !engine.Scanning() && !scan.Visible(); }));
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr(L"Scan terminated by user")));
  }
  ASSERT_EQ(engine.StartSearch({L"E:\\"}, Filter{}), Error::NoError);
  ASSERT_TRUE(test::PumpUntil([&] { return !engine.Scanning(); }));
  const FoundFiles& found = engine.Files();
  size_t listed = SIZE_MAX;
  for (size_t i = 0; i < found.Count(); ++i) {
    if (found[i].file.name == L"listed.bin") listed = i;
  }
  ASSERT_NE(listed, SIZE_MAX);

  // A stopped recovery leaves nothing of the file it was writing.
  reads = 8;
  {
    TfrmRestore restore(owner, engine, {listed}, output.Path());
    restore.ShowModeless();
    ASSERT_TRUE(test::PumpUntil([&] { return reads <= 0 && engine.Recovering(); }));
    test::Pump(std::chrono::milliseconds(300));
    EXPECT_THAT(test::ClippedTexts(restore.Handle()), testing::IsEmpty());
    test::Screenshot(restore.Handle(), L"undelete_restore");
    test::Click(test::FindChild(restore.Handle(), ui::PlainText(foundation::Text(text::Cancel))));
    reads = 1 << 30;
    ASSERT_TRUE(test::PumpUntil([&] { return !engine.Recovering() && !restore.Visible(); }));
  }
  EXPECT_EQ(engine.RecoveredCount(), 0u);
  EXPECT_TRUE(engine.RecoveryFailures().empty());
  WIN32_FIND_DATAW entry;
  const HANDLE search = ::FindFirstFileW((output / L"*").c_str(), &entry);
  std::vector<std::wstring> left;
  if (search != INVALID_HANDLE_VALUE) {
    do {
      if (entry.cFileName[0] != L'.') left.push_back(entry.cFileName);
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
  }
  EXPECT_THAT(left, testing::IsEmpty());

  // An engine that goes while its threads run stops them and waits for them, scanning or recovering.
  for (const bool recovering : {false, true}) {
    SCOPED_TRACE(recovering ? "recovering" : "scanning");
    std::atomic<int> held{1 << 30};
    std::jthread release;
    {
      TRecovery closing(log, [&](wchar_t) -> Result<std::unique_ptr<Volume>> {
        return std::unique_ptr<Volume>(std::make_unique<HeldVolume>(source, held));
      });
      ASSERT_EQ(closing.RefreshDrives({L'E'}), Error::NoError);
      if (!recovering) held = 0;
      ASSERT_EQ(closing.StartSearch({L"E:\\"}, Filter{}), Error::NoError);
      if (recovering) {
        ASSERT_TRUE(test::PumpUntil([&] { return !closing.Scanning(); }));
        held = 0;
        ASSERT_EQ(closing.Recover({1, 2, 3, 4, 5}, output.Path()), Error::NoError);
      }
      test::Pump(std::chrono::milliseconds(100));
      release = std::jthread([&] {
        ::Sleep(200);
        held = 1 << 30;
      });
    }
  }
}

TEST_F(Undelete, DrivesThatGoOrCannotBeReadEndTheirSearchAndTakeTheirFilesAlong) {
  // Q: is no drive of the prefix, so the engine knows its volume by what the image records: its serial number too.
  formats::Bytes image = ReadDriveE();
  ASSERT_GT(image.size(), 0x50u);
  formats::Bytes replaced = image;
  replaced[0x48] ^= 0x5A;
  formats::MemorySource first(image), second(replaced);
  formats::MemorySource* mounted = &first;
  Logger log([] { return std::wstring(L"now"); });
  TRecovery engine(log, [&](wchar_t drive) -> Result<std::unique_ptr<Volume>> {
    if (std::towupper(drive) != L'Q') return error::NotFound;
    return std::unique_ptr<Volume>(std::make_unique<ImageVolume>(*mounted, 512));
  });
  ASSERT_EQ(engine.RefreshDrives({L'Q'}), Error::NoError);
  ASSERT_EQ(engine.Drives().size(), 1u);
  ui::Form owner(nullptr, L"owner", ui::Form::Kind::kMain);

  // A folder on a drive that the engine cannot read ends the search at once, with the drive named.
  {
    Tfrmscan scan(owner, engine, {L"R:\\photos"});
    EXPECT_EQ(scan.ShowModal(), IDOK);
  }
  EXPECT_FALSE(engine.Scanning());
  EXPECT_EQ(engine.FailedDrives(), (std::vector<std::pair<wchar_t, Error>>{{L'R', Error::DiskNotAccessible}}));
  EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr(L"Disk [-R-] not found or can't be scanned")));

  ASSERT_EQ(engine.StartSearch({L"Q:\\"}, Filter{}), Error::NoError);
  ASSERT_TRUE(test::PumpUntil([&] { return !engine.Scanning(); }));
  const size_t files = engine.Files().FileCount();
  ASSERT_GT(files, 0u);

  // A folder entry brings every file below it, level by level, into the one folder.
  const FoundFiles& found = engine.Files();
  size_t gone = SIZE_MAX;
  for (size_t i = 0; i < found.Count(); ++i) {
    if (found[i].file.folder && found[i].file.name == L"gone") gone = i;
  }
  ASSERT_NE(gone, SIZE_MAX);
  std::vector<std::wstring> below;
  for (std::vector<size_t> pending{gone}; !pending.empty();) {
    const size_t folder = pending.back();
    pending.pop_back();
    for (const size_t child : found.Children(folder)) {
      if (found[child].file.folder) {
        pending.push_back(child);
      } else {
        below.push_back(found[child].file.name);
      }
    }
  }
  ASSERT_FALSE(below.empty());
  ASSERT_EQ(engine.Recover({gone}, output.Path()), Error::NoError);
  ASSERT_TRUE(test::PumpUntil([&] { return !engine.Recovering(); }));
  EXPECT_EQ(engine.RecoveredCount(), below.size());
  EXPECT_THAT(engine.RecoveryFailures(), testing::IsEmpty());
  for (const std::wstring& name : below) EXPECT_TRUE(platform::FileExists(output / name)) << formats::ToUtf8(name);
  // A recovery that cannot start does not report the last one's files as its own.
  EXPECT_EQ(engine.Recover({}, output.Path()), Error::InvalidParameter);
  EXPECT_EQ(engine.RecoveredCount(), 0u);

  // The same volume keeps what was found on it; another one in its place does not.
  ASSERT_EQ(engine.RefreshDrives({L'Q'}), Error::NoError);
  EXPECT_EQ(engine.Files().FileCount(), files);
  mounted = &second;
  ASSERT_EQ(engine.RefreshDrives({L'Q'}), Error::NoError);
  ASSERT_EQ(engine.Drives().size(), 1u);
  EXPECT_EQ(engine.Files().FileCount(), 0u);
  // A medium whose first sector cannot be read is no drive of the list, and the log says where it failed.
  formats::MemorySource unreadable(formats::ByteView(image).first(100));
  mounted = &unreadable;
  ASSERT_EQ(engine.RefreshDrives({L'Q'}), Error::NoError);
  EXPECT_TRUE(engine.Drives().empty());
  EXPECT_THAT(log.Lines(),
              testing::Contains(testing::HasSubstr(L"Couldn't read disk [-Q-] at offset $0000000000000000")));
}

TEST_F(Undelete, TheFilterDialogBuildsOneKindOfFilter) {
  ui::Form owner(nullptr, L"owner", ui::Form::Kind::kMain);
  Filter current;
  current.nameMask = L"*.txt";
  TfrmFilter dialog(owner, current);
  dialog.ShowModeless();
  test::Pump();
  EXPECT_THAT(test::ClippedTexts(dialog.Handle()), testing::IsEmpty());
  test::Screenshot(dialog.Handle(), L"undelete_filter");
  // It opens on the name filter in force; a size of 0 KB "more than" lets everything through.
  test::Click(test::FindChild(dialog.Handle(), ui::PlainText(foundation::Text(text::BySize))));
  test::Click(test::FindChild(dialog.Handle(), ui::PlainText(foundation::Text(text::Ok))));
  ASSERT_TRUE(dialog.Chosen());
  EXPECT_EQ(dialog.Chosen()->filter.flags, filter::Size | filter::SizeGreater);
  EXPECT_EQ(dialog.Chosen()->filter.size, 0u);
  EXPECT_FALSE(dialog.Chosen()->active);
}

}  // namespace
}  // namespace undelete
