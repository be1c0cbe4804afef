/*
 * Holds the installed maker in a function-local static, so it exists before the first setMaker or
 * create touches it.
 */
#include "engine/XmlWriterFactory.h"

namespace {
XmlWriterFactory::Maker& installedMaker()
{
    static XmlWriterFactory::Maker maker;
    return maker;
}
}

void XmlWriterFactory::setMaker(Maker maker) { installedMaker() = std::move(maker); }

std::unique_ptr<IXmlWriter> XmlWriterFactory::create()
{
    if (!installedMaker())
        return nullptr;
    return installedMaker()();
}
