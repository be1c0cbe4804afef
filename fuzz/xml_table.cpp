// Fuzz target: a data table document from raw bytes, read as every record type the game loads, and
// as a tree that must read back the same after it is written out again (how records are appended).
#include "FuzzLog.h"
#include "data/DialogueData.h"
#include "data/FundData.h"
#include "data/InfraItemData.h"
#include "data/InteriorItemData.h"
#include "data/MissionData.h"
#include "data/PetItemData.h"
#include "data/PropertyData.h"
#include "data/RecycleExchangeData.h"
#include "data/SaleItemData.h"
#include "data/SupplyFactoryData.h"
#include "data/SupplyItemData.h"
#include "data/TableData.h"
#include "data/TableUpgradeData.h"
#include "data/TutorialData.h"
#include "data/XmlDocument.h"
#include "data/XmlParser.h"
#include "engine/Log.h"
#include "platform/xml/LibXml.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {
// A record with a member of every type the reader converts, so each conversion meets odd text.
struct AnyFields {
    std::string text;
    bool flag = false;
    char letter = 0;
    int8_t i8 = 0;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    uint16_t u16 = 0;
    int32_t i32 = 0;
    uint32_t u32 = 0;
    int64_t i64 = 0;
    uint64_t u64 = 0;
    float f32 = 0;
    double f64 = 0;
    DateTime when;

    static const RecordFields<AnyFields>& recordFields()
    {
        static const RecordFields<AnyFields> fields("AnyFields",
                                                    {{"text", &AnyFields::text},
                                                     {"flag", &AnyFields::flag},
                                                     {"letter", &AnyFields::letter},
                                                     {"i8", &AnyFields::i8},
                                                     {"u8", &AnyFields::u8},
                                                     {"i16", &AnyFields::i16},
                                                     {"u16", &AnyFields::u16},
                                                     {"i32", &AnyFields::i32},
                                                     {"u32", &AnyFields::u32},
                                                     {"i64", &AnyFields::i64},
                                                     {"u64", &AnyFields::u64},
                                                     {"f32", &AnyFields::f32},
                                                     {"f64", &AnyFields::f64},
                                                     {"when", &AnyFields::when}});
        return fields;
    }
};

void ignoreProblem(const XmlProblem&) {}

// Reads the document as each record type named in it, and always as the work tables: a type whose
// element name is nowhere in the bytes reads nothing, and skipping it keeps the runs fast.
template <class... T>
void readAs(const std::string& document)
{
    auto readOne = [&](auto record) {
        using Record = decltype(record);
        if (std::is_same_v<Record, TableData> || document.find(Record::recordFields().typeName()) != std::string::npos)
            XmlParser::readInternal<Record>(document, false, false, true, ignoreProblem);
    };
    (readOne(T{}), ...);
}

// A document the reader took must survive being written and read again with the same outline.
void checkRewrite(const std::string& document)
{
    std::string error;
    auto tree = XmlDocument::parse(document, error);
    if (!tree || !tree->hasRoot())
        return;
    auto text = tree->toText(error);
    if (!text) {
        std::fprintf(stderr, "a document that was read could not be written: %s\n", error.c_str());
        std::abort();
    }
    auto again = XmlDocument::parse(*text, error);
    if (!again || !again->hasRoot() || again->root().name != tree->root().name) {
        std::fprintf(stderr, "a written document does not read back: %s\n%s\n", error.c_str(), text->c_str());
        std::abort();
    }
}
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzLog::install();
    LibXml::install();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string document(reinterpret_cast<const char*>(data), size);
    readAs<TableData, TableUpgradeData, FundData, InfraItemData, InteriorItemData, MissionData, PetItemData,
           PropertyData, RecycleExchangeData, SaleItemData, SupplyFactoryData, SupplyItemData, DialogueData,
           TutorialData, AnyFields>(document);
    checkRewrite(document);
    Log::clearHistory();
    return 0;
}
