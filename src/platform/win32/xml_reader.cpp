// XML through the system's XmlLite, loaded when first needed (the DLL is
// part of Windows but has no import library here).
#include "platform/xml_reader.h"

#include <objbase.h>
#include <shlwapi.h>
#include <windows.h>
#include <xmllite.h>

#include "platform/win32/com_holders.h"

namespace tavrin::platform {

namespace {

using CreateReader = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// The interface asked of CreateXmlReader below.
const IID kReaderInterface = {0x7279fc81,
                              0x709d,
                              0x4095,
                              {0xb6, 0x3d, 0x69, 0xfe, 0x4b, 0x0d, 0x90, 0x30}};

// Converts in two passes, the first to measure and the second to fill. The length is passed
// explicitly, so no NUL is counted: one wide "é" measures 2 bytes and gives a string of size 2.
std::string Utf8(const wchar_t* text, UINT length) {
  // WideCharToMultiByte treats a length of zero as an error, so empty text is answered here.
  if (length == 0) return std::string();
  const int size = WideCharToMultiByte(
      CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
  std::string out(size > 0 ? size : 0, '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &out[0],
                        size, nullptr, nullptr);
  }
  return out;
}

int LineOf(IXmlReader* reader) {
  UINT line = 0;
  reader->GetLineNumber(&line);
  return static_cast<int>(line);
}

std::string NameOf(IXmlReader* reader) {
  const wchar_t* name = nullptr;
  UINT length = 0;
  reader->GetQualifiedName(&name, &length);
  return Utf8(name, length);
}

// Walks the reader itself over the attributes, so NameOf and GetValue read whichever attribute it
// stands on at that moment.
std::vector<XmlAttribute> AttributesOf(IXmlReader* reader) {
  std::vector<XmlAttribute> attributes;
  for (HRESULT more = reader->MoveToFirstAttribute(); more == S_OK;
       more = reader->MoveToNextAttribute()) {
    const wchar_t* value = nullptr;
    UINT length = 0;
    reader->GetValue(&value, &length);
    attributes.push_back({NameOf(reader), Utf8(value, length)});
  }
  // Puts the reader back on the element that owns the attributes.
  reader->MoveToElement();
  return attributes;
}

}  // namespace

bool ReadXml(const std::string& document, XmlHandler* handler,
             std::string* error, int* line) {
  *line = 0;
  // Loaded once and kept for the life of the process. A failed load is kept as well, so later
  // calls fail in the same way without trying again.
  static const HMODULE library = LoadLibraryA("xmllite.dll");
  const auto create =
      library != nullptr
          // Through void*: the generic FARPROC type is not the function's.
          ? reinterpret_cast<CreateReader>(reinterpret_cast<void*>(
                GetProcAddress(library, "CreateXmlReader")))
          : nullptr;
  if (create == nullptr) {
    *error = "the system has no XML reader (xmllite.dll)";
    return false;
  }
  // Declared before the stream and the reader, so it outlives both.
  win32::ComScope com;
  win32::ComHolder<IStream> stream;
  *stream.out() =
      SHCreateMemStream(reinterpret_cast<const BYTE*>(document.data()),
                        static_cast<UINT>(document.size()));
  IUnknown* input = stream.Get();
  win32::ComHolder<IXmlReader> reader;
  // The steps run in this order and stop at the first failure. With document types prohibited, a
  // document that has one makes Read fail below and is reported as not well-formed.
  if (input == nullptr ||
      FAILED(create(kReaderInterface, reader.out(), nullptr)) ||
      FAILED(reader->SetProperty(XmlReaderProperty_DtdProcessing,
                                 DtdProcessing_Prohibit)) ||
      FAILED(reader->SetInput(input))) {
    *error = "the XML reader could not be started";
    return false;
  }
  XmlNodeType type;
  HRESULT result;
  while ((result = reader->Read(&type)) == S_OK) {
    if (type == XmlNodeType_Element) {
      // Name and emptiness are taken while the reader still stands on the element; AttributesOf
      // moves it.
      const std::string name = NameOf(reader.Get());
      const bool empty = reader->IsEmptyElement();
      handler->StartElement(name, AttributesOf(reader.Get()),
                            LineOf(reader.Get()));
      // XmlLite reports no end node for an element written as <a/>, so its end is told here and
      // the handler sees starts and ends in pairs.
      if (empty) handler->EndElement(name);
    } else if (type == XmlNodeType_EndElement) {
      handler->EndElement(NameOf(reader.Get()));
    }
  }
  // S_FALSE is the normal end of the input; any other result that ends the loop is an error.
  if (result == S_FALSE) return true;
  *error = "the document is not well-formed XML";
  *line = LineOf(reader.Get());
  return false;
}

}  // namespace tavrin::platform
