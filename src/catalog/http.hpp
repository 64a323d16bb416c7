// The add-on's one HTTP client: GET requests to the catalogue and image servers, and form posts to
// the savings-certificate and sign-in servers.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/errors.hpp"

namespace catalog::http {

// One time limit shared by the requests of a piece of work (a whole catalogue update): each request
// ends by it at the latest, and once any of them has run out of time, be it of its own time-out or
// of this one, no further request is sent.
class Plazo {
 public:
  explicit Plazo(std::chrono::milliseconds duracion) : fin_(std::chrono::steady_clock::now() + duracion) {}
  // What is left of it; zero once it is over.
  std::chrono::milliseconds restante() const;
  void agotar() noexcept { agotado_ = true; }

 private:
  std::chrono::steady_clock::time_point fin_;
  std::atomic<bool> agotado_{false};
};

// The room a body taken at its announced length keeps after its end, so that a parser that reads
// a little past a text (the JSON reader of a table's answer) can read it in place.
inline constexpr std::size_t kHolguraCuerpo = 64;

// How often at most a request tells that it is waiting (Opciones::enEspera).
inline constexpr std::chrono::milliseconds kIntervaloEspera{500};

struct Opciones {
  std::chrono::milliseconds conexion{std::chrono::seconds(10)};  // to connect
  std::chrono::milliseconds total{std::chrono::seconds(60)};     // for the whole request
  std::size_t tamanoMaximo = std::size_t{256} << 20;             // body bytes
  // A file of authority certificates that vouch for the servers, in place of the system's; empty:
  // the system's. Certificates and host names are checked either way.
  std::string certificadosCA = {};
  // The work's time limit, when it has one.
  std::shared_ptr<Plazo> plazo = {};
  // Called about once a second while a request is under way, so that a dialog shows the work goes
  // on while a server is slow to answer; what it throws ends the request and reaches its caller.
  std::function<void()> enEspera = {};
};

// What went wrong with a request, as the callers tell outcomes apart.
enum class Fallo {
  Conexion,       // no connection: refused, unreachable, broken, or the TLS handshake failed
  TiempoAgotado,  // the connect or total time-out expired, or the work's time limit
  Tamano,         // the body is over the size cap
  Estado,         // an answer with status 400 or above (GET only)
  Otro,           // anything else: an address the client does not take, a file that cannot be read,
                  // a header the request cannot carry, an answer that is no HTTP one or is malformed
                  // (its headers, its chunks, its encoding), an answer whose headers are past what
                  // the client reads (a line of more than CURL_MAX_HTTP_HEADER bytes, or more than
                  // 256 KiB together), a success answered before the body went out
};

// Every failure of a request: a core::NetworkError saying what happened and to which address.
class ErrorPeticion : public core::NetworkError {
 public:
  ErrorPeticion(Fallo fallo, const std::string& mensaje) : core::NetworkError(mensaje), fallo_(fallo) {}
  Fallo fallo() const noexcept { return fallo_; }

 private:
  Fallo fallo_;
};

// Ordered (name, value) pairs: form fields or request headers.
using Pares = std::vector<std::pair<std::string, std::string>>;

// A file sent as one part of a multipart form: its bytes unchanged, its base name as file name.
struct Archivo {
  std::string campo;
  std::filesystem::path ruta;
};

// A reply of any status.
struct Respuesta {
  long estado = 0;
  std::string cuerpo;
};

// The body of a GET request to `url` (http or https only; https with the server's certificate and
// name checked; up to five redirects: from an http address to http or https, from an https one to
// https only, a redirect to plain http failing as Fallo::Otro). Every failure is an ErrorPeticion saying
// what happened and to which address: no connection, a time-out, a body over the size cap, an
// answer with status 400 or above.
std::string get(const std::string& url, const Opciones& opciones = {});

// A GET request carrying `cabeceras`, whose answer is returned whatever its status; the other
// failures as in get. A header whose name is no HTTP token, or whose value holds a CR, an LF or a
// NUL, is sent by no request: it fails as Fallo::Otro, naming the header (never its value), before
// anything goes out.
Respuesta getConCabeceras(const std::string& url, const Pares& cabeceras, const Opciones& opciones = {});

// A POST of `campos` to `url` with `cabeceras` added unchanged: a url-encoded form, or, with
// `archivo`, a multipart form holding one text part per field and the file part. The answer is
// returned whatever its status; the file is read whole before anything is sent, so a file that
// cannot be read sends nothing (Fallo::Otro), nor does a header getConCabeceras refuses. A success
// (2xx) that came before the whole body went out answers no request that was sent: Fallo::Otro.
// No redirects are followed and nothing is retried.
Respuesta post(const std::string& url, const Pares& campos, const Pares& cabeceras,
               const std::optional<Archivo>& archivo = std::nullopt, const Opciones& opciones = {});

// The address without the user name and password it may carry ("https://ana:clave@host/" gives
// "https://host/"): the one form of an address any message shows.
std::string sinCredenciales(std::string_view url);

// A text as one path segment of an address: every byte outside the unreserved characters
// (A-Z a-z 0-9 - . _ ~) percent-encoded.
std::string segmento(std::string_view texto);

// Fields in the "application/x-www-form-urlencoded" form: the unreserved characters as they are,
// a blank as "+", every other byte percent-encoded, pairs joined by "&".
std::string formulario(const Pares& campos);

}  // namespace catalog::http
