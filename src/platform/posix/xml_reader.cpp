// XML through expat.
#include "platform/xml_reader.h"

#include <expat.h>

#include <memory>

namespace tavrin::platform {

namespace {

struct ParserDeleter {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

struct Context {
  XML_Parser parser;
  XmlHandler* handler;
};

void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
  auto* context = static_cast<Context*>(data);
  std::vector<XmlAttribute> list;
  for (const XML_Char** a = attributes; a[0] != nullptr; a += 2)
    list.push_back({a[0], a[1]});
  context->handler->StartElement(
      name, list, static_cast<int>(XML_GetCurrentLineNumber(context->parser)));
}

void OnEnd(void* data, const XML_Char* name) {
  static_cast<Context*>(data)->handler->EndElement(name);
}

// A document type declaration would bring entities of its own: refused.
void OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*,
               int) {
  XML_StopParser(static_cast<Context*>(data)->parser, XML_FALSE);
}

}  // namespace

bool ReadXml(const std::string& document, XmlHandler* handler,
             std::string* error, int* line) {
  std::unique_ptr<XML_ParserStruct, ParserDeleter> parser(
      XML_ParserCreate("UTF-8"));
  if (!parser) {
    *error = "no XML parser";
    *line = 0;
    return false;
  }
  Context context{parser.get(), handler};
  XML_SetUserData(parser.get(), &context);
  XML_SetElementHandler(parser.get(), &OnStart, &OnEnd);
  XML_SetStartDoctypeDeclHandler(parser.get(), &OnDoctype);
  if (XML_Parse(parser.get(), document.data(),
                static_cast<int>(document.size()), XML_TRUE) == XML_STATUS_OK) {
    return true;
  }
  const XML_Error code = XML_GetErrorCode(parser.get());
  *error = code == XML_ERROR_ABORTED
               ? "a document type declaration, which is not read"
               : XML_ErrorString(code);
  *line = static_cast<int>(XML_GetCurrentLineNumber(parser.get()));
  return false;
}

}  // namespace tavrin::platform
