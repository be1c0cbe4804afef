#pragma once
// Creates XML pull readers; the platform installs its maker at start-up, tests in their fixture.
#include "engine/IXmlReader.h"

#include <functional>
#include <memory>
#include <string_view>

class XmlReaderFactory {
public:
    using Maker = std::function<std::unique_ptr<IXmlReader>(std::string_view document)>;

    // An empty maker uninstalls the reader.
    static void setMaker(Maker maker);
    // A reader over a copy of `document`, or none while no maker is installed.
    static std::unique_ptr<IXmlReader> create(std::string_view document);
};
