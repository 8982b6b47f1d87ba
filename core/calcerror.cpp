#include "core/calcerror.h"

namespace core {

std::string_view kindName(CalcErrorKind kind) {
    switch (kind) {
        case CalcErrorKind::TypeMismatch:
            return "TypeMismatch";
        case CalcErrorKind::InvalidArgument:
            return "InvalidArgument";
        case CalcErrorKind::DivisionByZero:
            return "DivisionByZero";
        case CalcErrorKind::Overflow:
            return "Overflow";
    }
    return "Overflow";
}

const char* CalcError::what() const noexcept { return kindName(kind_).data(); }

}  // namespace core
