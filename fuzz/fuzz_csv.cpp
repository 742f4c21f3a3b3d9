// The CSV store's tables: parsed, read by key, edited and written back.
#include "Fuzz.h"

#include "game/core/CSVTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    auto table = CSVTable::CreateTable("Fuzz", fuzz::Text(data, size));
    if (!table) return 0;
    (void)table->GetFormat();
    (void)table->ToString();
    for (auto& key : {std::string(), std::string("0"), std::string("ID")})
        if (CSVDataObject* row = table->GetDataObject(key)) {
            (void)row->ToString();
            row->SetKey("EXP", "1");
        }
    (void)CSVTable::CreateTable("Again", table->GetContent());
    return 0;
}
