// The system's one error taxonomy: bad user data, bad file or document, I/O, network, internal fault.
#pragma once

#include <stdexcept>
#include <exception>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "core/encoding.hpp"
#include "core/mensaje.hpp"

namespace core {

enum class ErrorKind { UserData, File, Io, Network, Internal };

// Its text is the message in Spanish; the message itself, words and fills, is there for the windows to
// show in the user's language.
class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message) : Error(kind, Mensaje(message)) {}
  Error(ErrorKind kind, Mensaje mensaje)
      : std::runtime_error(mensaje.texto()),
        kind_(kind),
        mensaje_(std::make_shared<const Mensaje>(std::move(mensaje))) {}
  ErrorKind kind() const noexcept { return kind_; }
  const Mensaje& mensaje() const noexcept { return *mensaje_; }

 private:
  ErrorKind kind_;
  // Shared, so that copying the error (as throwing does) cannot throw.
  std::shared_ptr<const Mensaje> mensaje_;
};

// A value the user gave (or a record holds) cannot be used.
class UserDataError : public Error {
 public:
  explicit UserDataError(const std::string& message) : Error(ErrorKind::UserData, message) {}
  explicit UserDataError(Mensaje mensaje) : Error(ErrorKind::UserData, std::move(mensaje)) {}
};

// A file or document is malformed; `where` says where (a file, record index, XML path, JSON
// pointer), shown in the message as a reader can see it whatever its bytes (escapeInvalidUtf8).
class FileError : public Error {
 public:
  FileError(const std::string& message, std::string where = {}) : FileError(Mensaje(message), std::move(where)) {}
  FileError(Mensaje mensaje, std::string where = {})
      : Error(ErrorKind::File,
              where.empty() ? std::move(mensaje) : Mensaje("%s (%s)", {std::move(mensaje), escapeInvalidUtf8(where)})),
        where_(std::move(where)) {}
  const std::string& where() const noexcept { return where_; }

 private:
  std::string where_;
};

class IoError : public Error {
 public:
  explicit IoError(const std::string& message) : Error(ErrorKind::Io, message) {}
  explicit IoError(Mensaje mensaje) : Error(ErrorKind::Io, std::move(mensaje)) {}
};

class NetworkError : public Error {
 public:
  explicit NetworkError(const std::string& message) : Error(ErrorKind::Network, message) {}
  explicit NetworkError(Mensaje mensaje) : Error(ErrorKind::Network, std::move(mensaje)) {}
};

// A fault in the program itself (a misuse of an interface, a broken invariant).
class InternalError : public Error {
 public:
  explicit InternalError(const std::string& message) : Error(ErrorKind::Internal, message) {}
  explicit InternalError(Mensaje mensaje) : Error(ErrorKind::Internal, std::move(mensaje)) {}
};

// The finer failures the record framework distinguishes, as its callers catch them by kind.
class AttributeError : public InternalError {
 public:
  using InternalError::InternalError;
};
class TypeError : public InternalError {
 public:
  using InternalError::InternalError;
};
class IndexError : public InternalError {
 public:
  using InternalError::InternalError;
};
class KeyError : public InternalError {
 public:
  using InternalError::InternalError;
};
// A text that does not hold what it must (a date, a number, an encodable text).
class ValueError : public UserDataError {
 public:
  using UserDataError::UserDataError;
};

// Why the system refused a file operation, in the user's words: the common causes in Spanish (a
// missing folder, no permission, a full or read-only disk), any other system error by its number.
std::string motivoSistema(const std::error_code& error);
// The same as a message, for a message of which it is the cause.
Mensaje mensajeMotivoSistema(const std::error_code& error);

// A failure's text as a program shows it: the system's own errors the code raises; a file-system
// error that got past them as the path and the reason in the user's words, never the library's
// English; a lack of memory as such. Given the failure caught (`std::current_exception()`).
std::string textoDelError(std::exception_ptr error);
// The same as a message, for the windows to show in the user's language.
Mensaje mensajeDelError(std::exception_ptr error);

}  // namespace core
