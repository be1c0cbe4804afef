#pragma once
// Creates XML writers; the platform installs its maker at start-up, tests in their fixture.
#include "engine/IXmlWriter.h"

#include <functional>
#include <memory>

class XmlWriterFactory {
public:
    using Maker = std::function<std::unique_ptr<IXmlWriter>()>;

    // An empty maker uninstalls the writer.
    static void setMaker(Maker maker);
    // A fresh writer, or none while no maker is installed.
    static std::unique_ptr<IXmlWriter> create();
};
