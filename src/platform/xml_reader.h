// Reading an XML document with the system's parser (expat on Linux,
// XmlLite on Windows): its elements, in document order, with their
// attributes. Texts are UTF-8. No document type is processed and nothing
// outside the document is ever read.
#pragma once

#include <string>
#include <vector>

namespace tavrin::platform {

struct XmlAttribute {
  std::string name;
  std::string value;
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  // An element's start (its name as written, prefix included) and its line.
  virtual void StartElement(const std::string& name,
                            const std::vector<XmlAttribute>& attributes,
                            int line) = 0;
  virtual void EndElement(const std::string& name) = 0;
};

// False, with the parser's *error and the *line it stopped on, when the
// document is not well-formed; the handler has then seen part of it.
bool ReadXml(const std::string& document, XmlHandler* handler,
             std::string* error, int* line);

}  // namespace tavrin::platform
