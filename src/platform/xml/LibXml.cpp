#include "platform/xml/LibXml.h"

#include "engine/XmlReaderFactory.h"
#include "engine/XmlWriterFactory.h"
#include "platform/xml/LibXmlReader.h"
#include "platform/xml/LibXmlWriter.h"

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace {
// Every reader reports its own faults through its structured handler; libxml2's generic channel
// (encoding and I/O complaints) would otherwise print to standard error behind the log's back.
void ignoreGenericError(void*, const char*, ...) {}
}

void LibXml::install()
{
    xmlInitParser();
    xmlSetGenericErrorFunc(nullptr, ignoreGenericError);
    XmlReaderFactory::setMaker([](std::string_view document) { return std::make_unique<LibXmlReader>(document); });
    XmlWriterFactory::setMaker([] { return std::make_unique<LibXmlWriter>(); });
}
