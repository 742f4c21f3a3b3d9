/*
 * Pins how CSV text becomes keyed rows and goes back to text, and how DataManager carries such a
 * table from a Load folder to a Save folder. The first column is each row's key, and the header
 * line fixes the column names that added rows are held to. Most rejected operations are checked
 * through the log, since they report there instead of throwing. The DataManager tests set the data
 * folder before they build a TestWorld, because the manager reads its table as the instance comes
 * up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Paths.h"
#include "game/core/DataManager.h"
#include "kit/TestWorld.h"

TEST(CsvTable, ParsesRowsByKeyAndWritesTheSameText) {
    auto t = CSVTable::CreateTable("Crime", "ID,EXP\r\n0,10\r\n1,25");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetDataObject("1")->GetValue("EXP"), "25");
    // The input has CRLF line ends and the output plain LF, so the text matches only up to line
    // ends.
    EXPECT_EQ(t->GetContent(), "ID,EXP\n0,10\n1,25");
    EXPECT_EQ(t->GetFormat(), "ID-EXP-");
    // The key column is left out of a row's text: only EXP is printed for row 0.
    EXPECT_EQ(t->GetDataObject("0")->ToString(), "EXP: 10.  ");
    EXPECT_EQ(t->ToString(), "EXP: 10.  \nEXP: 25.  \n");
}

TEST(CsvTable, EdgeCases) {
    eng::LogCapture log;
    EXPECT_FALSE(CSVTable::CreateTable("T", "ID,EXP"));
    EXPECT_TRUE(log.contains("[error] The csv file is not csv table format."));

    auto trailing = CSVTable::CreateTable("T", "ID,EXP\n0,10\n");
    EXPECT_EQ(trailing->Rows().size(), 2u);
    EXPECT_NE((*trailing)[""], nullptr); // the empty last line is a row with an empty key

    log.clear();
    // On a repeated key the first row wins: 10 stays, 99 is dropped and the clash is logged.
    auto dup = CSVTable::CreateTable("T", "ID,EXP\n0,10\n0,99");
    EXPECT_EQ(dup->Rows().size(), 1u);
    EXPECT_EQ(dup->GetDataObject("0")->GetValue("EXP"), "10");
    EXPECT_TRUE(log.contains("表中已经存在主键为 '0' 的对象！设置失败！"));

    auto blanks = CSVTable::CreateTable("T", " ID , EXP \n 3 , 7 ");
    // Lookups ignore the blanks around keys, names and values, while the header keeps them for
    // output, as the next check shows.
    EXPECT_EQ(blanks->GetDataObject("3")->GetValue("EXP"), "7");
    EXPECT_EQ(blanks->GetFormat(), " ID - EXP -");

    log.clear();
    EXPECT_EQ(blanks->GetDataObject("9"), nullptr);
    EXPECT_TRUE(log.contains("The table not include data of this key.9"));
    EXPECT_EQ(blanks->GetDataObject("3")->GetValue("LV"), "");
    EXPECT_TRUE(log.contains("The data not include value of this key."));
    CSVDataObject other("4", {"ID", "LV"}, {{"LV", "1"}});
    blanks->AddDataObject("4", other);
    EXPECT_TRUE(log.contains("所设对象的的签名与表的签名不同！设置失败！"));
    // Here both the key (5 against the object's own 4) and the columns are wrong; the key mismatch
    // must still be reported.
    blanks->AddDataObject("5", other);
    EXPECT_TRUE(log.contains("所设对象的主键值与给定主键值不同！设置失败！"));
    blanks->DeleteAllDataObject();
    EXPECT_EQ(blanks->GetContent(), " ID , EXP ");
    EXPECT_TRUE(log.contains("[warning] The table is empty, fuction named 'GetContent()' will just retrun key's list."));
}

TEST(CsvTable, RowsStayFoundByKeyAfterOneIsDeleted) {
    // Deleting the first row moves the others up, c from third to second, so a stale
    // key-to-position mapping would show here. The key added again goes to the end.
    auto t = CSVTable::CreateTable("T", "ID,EXP\na,1\nb,2\nc,3");
    t->DeleteDataObject("a");
    EXPECT_EQ(t->GetDataObject("c")->GetValue("EXP"), "3");
    EXPECT_EQ(t->GetDataObject("a"), nullptr);
    t->AddDataObject("a", CSVDataObject("a", {"ID", "EXP"}, {{"EXP", "9"}}));
    EXPECT_EQ(t->GetContent(), "ID,EXP\nb,2\nc,3\na,9");
    EXPECT_EQ(t->GetDataObject("a")->GetValue("EXP"), "9");
    t->DeleteAllDataObject();
    EXPECT_EQ(t->GetDataObject("b"), nullptr);
}

TEST(CsvTable, DataManagerLoadsFromLoadAndSavesToSave) {
    namespace fs = std::filesystem;
    std::string dir = testing::TempDir() + "/csvdata";
    fs::remove_all(dir);
    eng::Paths::SetDataDir(dir);
    {
        // Each block has its own world, so the second one gets a manager that loads again, now
        // with a file to find.
        eng::test::TestWorld t;
        auto* m = Modularity::DataManager::Instance(); // no Load folder: logged, no table
        EXPECT_TRUE(t.log.contains("The file not be found in this path. path:" + dir + "/Load/"));
        m->Save();
        EXPECT_TRUE(t.log.contains("The table is null."));
    }
    fs::create_directories(dir + "/Load");
    std::ofstream(dir + "/Load/TestTable.csv") << "ID,EXP\n0,10\n1,25";
    {
        eng::test::TestWorld t;
        auto* m = Modularity::DataManager::Instance();
        EXPECT_EQ(m->GetItemTableInfo("1", "EXP"), "25");
        // Setting a value also writes the file: no Save() is called before it is read back.
        m->SetItemTableInfo("1", "EXP", "30");
        std::ifstream in(dir + "/Save/TestTable.csv");
        std::string saved((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(saved, "ID,EXP\n0,10\n1,30");
        EXPECT_TRUE(t.log.contains("未找到路径, 已自动创建"));
    }
    eng::Paths::SetDataDir("");
    fs::remove_all(dir);
}

TEST(CsvTable, DataManagerStaysInItsFolders) {
    namespace fs = std::filesystem;
    std::string dir = testing::TempDir() + "/csvjail";
    fs::remove_all(dir);
    fs::create_directories(dir + "/data/Load");
    fs::create_directories(dir + "/data/Save");
    std::ofstream(dir + "/data/Load/TestTable.csv") << "ID,EXP\n0,10";
    std::ofstream(dir + "/victim.csv") << "precious";
    // A link planted where a save's temporary file used to go: the save must not write through it.
    fs::create_symlink(dir + "/victim.csv", dir + "/data/Save/TestTable.csv.tmp");
    eng::Paths::SetDataDir(dir + "/data");
    auto read = [](const std::string& f) {
        std::ifstream in(f);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    };
    {
        eng::test::TestWorld t;
        auto* m = Modularity::DataManager::Instance();
        m->SetItemTableInfo("0", "EXP", "11");
        // The save has to reach its real target even with the temporary name already taken by the
        // link.
        EXPECT_EQ(read(dir + "/data/Save/TestTable.csv"), "ID,EXP\n0,11");
        EXPECT_EQ(read(dir + "/victim.csv"), "precious");
        EXPECT_TRUE(fs::is_symlink(dir + "/data/Save/TestTable.csv.tmp"));

        // From data/Save, "../../escape" would land in the test's root folder as escape.csv, which
        // is why that path is checked after the loop.
        for (const char* name : {"../../escape", "../victim", "sub/dir", ".."}) {
            t.log.clear();
            m->_fileName = name;
            m->Save();
            EXPECT_TRUE(t.log.contains(std::string("refusing the table name \"") + name + "\"")) << name;
            // Load gets the same name; the test only needs it to return without throwing.
            m->Load();
        }
        EXPECT_FALSE(fs::exists(dir + "/escape.csv"));
        EXPECT_FALSE(fs::exists(dir + "/data/escape.csv"));
        EXPECT_EQ(read(dir + "/victim.csv"), "precious");
        m->_fileName = "TestTable"; // what its saving on the way out writes
    }
    eng::Paths::SetDataDir("");
    fs::remove_all(dir);
}
