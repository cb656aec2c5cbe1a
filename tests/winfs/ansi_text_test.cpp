// Files written by Windows programs: ANSI (Windows-1252) or UTF-8 with or without BOM.
#include <fstream>

#include <gtest/gtest.h>

#include "drives_fixture.h"
#include "winfs/ansi_text.h"
#include "winfs/files.h"
#include "winfs/paths.h"

namespace {

class AnsiFiles : public winfs_testing::DrivesTest {};

TEST_F(AnsiFiles, ConfigurationAndUserFilesInEveryEncoding) {
    // The same two lines in three encodings. The BOM file differs from the UTF-8 one only by its
    // three leading bytes.
    const std::pair<const char*, const char*> files[] = {
        {"ansi", "C:\\Contabilit\xe0\r\n\"NICOL\xd2 F\xc0\",\"x\x80\"\r\n"},
        {"utf8", "C:\\Contabilit\xc3\xa0\r\n\"NICOL\xc3\x92 F\xc3\x80\",\"x\xe2\x82\xac\"\r\n"},
        {"bom", "\xEF\xBB\xBF" "C:\\Contabilit\xc3\xa0\r\n\"NICOL\xc3\x92 F\xc3\x80\",\"x\xe2\x82\xac\"\r\n"}};
    for (const auto& [name, content] : files) {
        Write(std::string("c/") + name + ".dat", content);
        // The file written under the drives folder's c folder is reached through its C: drive
        // path.
        const std::string path = std::string("C:\\") + name + ".dat";
        // The first line comes back without its CRLF and in UTF-8, whichever encoding the file
        // used.
        EXPECT_EQ(winfs::ReadFirstLine(path).text, "C:\\Contabilit\xc3\xa0") << name;
        // Index 0 is not checked. The two quoted values of the second line come back at 1 and 2,
        // unquoted and in UTF-8.
        const std::vector<std::string> values = winfs::ReadListValues(path, 3);
        ASSERT_EQ(values.size(), 3u) << name;
        EXPECT_EQ(values[1], "NICOL\xc3\x92 F\xc3\x80") << name;
        EXPECT_EQ(values[2], "x\xe2\x82\xac") << name;
    }
}

TEST_F(AnsiFiles, OnlyValidUtf8IsTakenAsUtf8) {
    EXPECT_TRUE(winfs::IsValidUtf8("ab\xc3\xa0\xf0\x9f\x98\x80"));
    // Each of these breaks a UTF-8 rule, so none may count as UTF-8.
    for (const char* bad : {"\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xe0\x80\xaf", "a\xe0z"}) EXPECT_FALSE(winfs::IsValidUtf8(bad)) << bad;
    // Bytes rejected as UTF-8 are converted one by one, here each into a two-byte sequence.
    EXPECT_EQ(winfs::AnsiToUtf8("\xc0\xaf"), "\xc3\x80\xc2\xaf");
}

TEST_F(AnsiFiles, HostPathsUnderTheDrivesShowInDriveForm) {
    EXPECT_EQ(winfs::WindowsForm((drives_ / "c/Vantorima6/VANTORIMA6.MDB").string()), "C:\\Vantorima6\\VANTORIMA6.MDB");
    EXPECT_EQ(winfs::WindowsForm((drives_ / "unc/server/dati/a.mdb").string()), "\\\\server\\dati\\a.mdb");
    EXPECT_EQ(winfs::WindowsForm((drives_ / "d").string()), "D:\\");
    EXPECT_EQ(winfs::WindowsForm("/tmp/a.mdb"), "/tmp/a.mdb");
    // A link at the name is named where it lies, not where it points.
    std::filesystem::create_directories(drives_ / "c" / "vantorima7");
    std::ofstream(temp_.path() / "elsewhere.pdf") << "another file";
    std::filesystem::create_symlink(temp_.path() / "elsewhere.pdf", drives_ / "c" / "vantorima7" / "Fattura.pdf");
    EXPECT_EQ(winfs::WindowsForm((drives_ / "c/vantorima7/Fattura.pdf").string()), "C:\\vantorima7\\Fattura.pdf");
    // Already a drive path, wherever the current folder is.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(drives_ / "c" / "lavoro");
    std::filesystem::current_path(drives_ / "c" / "lavoro");
    EXPECT_EQ(winfs::WindowsForm("C:\\Vantorima6\\X.MDB"), "C:\\Vantorima6\\X.MDB");
    std::filesystem::current_path(before);
    std::filesystem::current_path(temp_.path());
    // The drives folder is given relative to temp_. Once it is made absolute, Resolve still finds
    // it after the current folder moves to the root.
    setenv("VANTORIMA_DRIVES", "drives", 1);
    winfs::MakeDrivesFolderAbsolute();
    std::filesystem::current_path("/");
    EXPECT_EQ(winfs::Resolve("C:\\x.dat"), drives_ / "c/x.dat");
}

} // namespace
