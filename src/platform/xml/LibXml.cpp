#include "platform/xml/LibXml.h"

#include "engine/XmlReaderFactory.h"
#include "engine/XmlWriterFactory.h"
#include "platform/xml/LibXmlReader.h"
#include "platform/xml/LibXmlWriter.h"

#include <libxml/parser.h>

void LibXml::install()
{
    xmlInitParser();
    XmlReaderFactory::setMaker(
        [](std::string_view document) { return std::make_unique<LibXmlReader>(document); });
    XmlWriterFactory::setMaker([] { return std::make_unique<LibXmlWriter>(); });
}
