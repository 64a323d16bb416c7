// The system's one error taxonomy: bad user data, bad file or document, I/O, network, internal fault.
#pragma once

#include <stdexcept>
#include <exception>
#include <string>
#include <system_error>

#include "core/encoding.hpp"

namespace core {

enum class ErrorKind { UserData, File, Io, Network, Internal };

class Error : public std::runtime_error {
 public:
  Error(ErrorKind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  ErrorKind kind() const noexcept { return kind_; }

 private:
  ErrorKind kind_;
};

// A value the user gave (or a record holds) cannot be used.
class UserDataError : public Error {
 public:
  explicit UserDataError(const std::string& message) : Error(ErrorKind::UserData, message) {}
};

// A file or document is malformed; `where` says where (a file, record index, XML path, JSON
// pointer), shown in the message as a reader can see it whatever its bytes (escapeInvalidUtf8).
class FileError : public Error {
 public:
  FileError(const std::string& message, std::string where = {})
      : Error(ErrorKind::File, where.empty() ? message : message + " (" + escapeInvalidUtf8(where) + ")"),
        where_(std::move(where)) {}
  const std::string& where() const noexcept { return where_; }

 private:
  std::string where_;
};

class IoError : public Error {
 public:
  explicit IoError(const std::string& message) : Error(ErrorKind::Io, message) {}
};

class NetworkError : public Error {
 public:
  explicit NetworkError(const std::string& message) : Error(ErrorKind::Network, message) {}
};

// A fault in the program itself (a misuse of an interface, a broken invariant).
class InternalError : public Error {
 public:
  explicit InternalError(const std::string& message) : Error(ErrorKind::Internal, message) {}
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

// A failure's text as a program shows it: the system's own errors the code raises; a file-system
// error that got past them as the path and the reason in the user's words, never the library's
// English; a lack of memory as such. Given the failure caught (`std::current_exception()`).
std::string textoDelError(std::exception_ptr error);

}  // namespace core
