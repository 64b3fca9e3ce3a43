/*
 * Builds a family of exception classes on std::runtime_error, so one handler for Exception, or for
 * std::exception, catches them all. The classes differ in type and parent, not in data, and the
 * message passes up through the constructors to what(). The parents decide what a broader handler
 * sees: EReadError is also an EFilerError and an EStreamError. Each parent must stand above its
 * children in the list.
 */
#pragma once
// The exception classes of the runtime. "Raises an error to the caller" always
// means one of these, carrying a message a user can read.
#include <stdexcept>
#include <string>

using AnsiString = std::string;

class Exception : public std::runtime_error {
public:
    explicit Exception(const AnsiString& Msg) : std::runtime_error(Msg) { }
    // The text is copied, so the result outlives the exception object.
    AnsiString Message() const { return what(); }
};

// The macro is undefined after the list, so its name does not reach including files.
#define GLOTTER_EXCEPTION(Name, Parent)                                   \
    class Name : public Parent {                                          \
    public:                                                               \
        explicit Name(const AnsiString& Msg) : Parent(Msg) { }            \
    };

GLOTTER_EXCEPTION(EConvertError, Exception)
GLOTTER_EXCEPTION(ERangeError, Exception)
GLOTTER_EXCEPTION(EStreamError, Exception)
GLOTTER_EXCEPTION(EFilerError, EStreamError)
GLOTTER_EXCEPTION(EReadError, EFilerError)
GLOTTER_EXCEPTION(EWriteError, EFilerError)
GLOTTER_EXCEPTION(EFCreateError, EStreamError)
GLOTTER_EXCEPTION(EFOpenError, EStreamError)
GLOTTER_EXCEPTION(EListError, Exception)
GLOTTER_EXCEPTION(EStringListError, Exception)
GLOTTER_EXCEPTION(EComponentError, Exception)
GLOTTER_EXCEPTION(EClassNotFound, EFilerError)
GLOTTER_EXCEPTION(EPropertyError, Exception)
GLOTTER_EXCEPTION(EInvalidOperation, Exception)
GLOTTER_EXCEPTION(EInvalidCast, Exception)
GLOTTER_EXCEPTION(EInvalidGraphic, Exception)
GLOTTER_EXCEPTION(EInvalidGraphicOperation, Exception)
GLOTTER_EXCEPTION(EOutOfResources, Exception)
GLOTTER_EXCEPTION(EOSError, Exception)
GLOTTER_EXCEPTION(EInOutError, Exception)
GLOTTER_EXCEPTION(EAbort, Exception)
GLOTTER_EXCEPTION(EIniFileException, Exception)
GLOTTER_EXCEPTION(EMenuError, Exception)
GLOTTER_EXCEPTION(EOutlineError, Exception)

#undef GLOTTER_EXCEPTION
