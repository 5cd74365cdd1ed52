#pragma once
// A code's long output written straight into the string a window keeps, never copied whole.

#include <QString>
#include <span>

#include "codes/text_sink.h"

namespace forms {

class StringSink final : public codes::TextSink {
  public:
    std::span<char16_t> Allocate(std::size_t length) override {
        text = QString(qsizetype(length), Qt::Uninitialized);
        return {reinterpret_cast<char16_t*>(text.data()), length};
    }

    QString text;
};

}  // namespace forms
