/*
 * Keeps one process-wide maker in a function-local static, built on first use, and calls it
 * whenever a reader is asked for.
 */
#include "engine/XmlReaderFactory.h"

namespace {
XmlReaderFactory::Maker& installedMaker()
{
    static XmlReaderFactory::Maker maker;
    return maker;
}
}

void XmlReaderFactory::setMaker(Maker maker) { installedMaker() = std::move(maker); }

std::unique_ptr<IXmlReader> XmlReaderFactory::create(std::string_view document)
{
    if (!installedMaker())
        return nullptr;
    return installedMaker()(document);
}
