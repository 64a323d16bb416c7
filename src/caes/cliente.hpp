// The clients of the sign-in server (tokens, introspection, profile), of the savings-certificate
// server (an action's submission) and of the add-on version service.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "catalog/http.hpp"
#include "core/json.hpp"

namespace caes {

// Where the clients' messages go: a window shows its errors in a dialog captioned "Error", a
// program prints them, a test records them. The library itself never prints.
class Notificador {
 public:
  virtual ~Notificador() = default;
  // A line of the program's output (the address a request goes to, a server's refusal).
  virtual void linea(std::string_view texto) = 0;
  // An error the user must acknowledge: a modal dialog captioned "Error" with one OK button.
  virtual void error(std::string_view mensaje) = 0;
  // A warning about how the clients are set up (an unencrypted server).
  virtual void aviso(std::string_view mensaje) = 0;
};

// Lines on standard output, warnings on standard error. A console has no dialog: what a client
// shows as an error it also gives its caller as the cause of its result, which the caller's line
// tells (a sheet's "queda sin enviar"), so an error adds nothing there.
class NotificadorConsola : public Notificador {
 public:
  void linea(std::string_view texto) override;
  void error(std::string_view mensaje) override;
  void aviso(std::string_view mensaje) override;
};

// The servers' roots and the add-on's credentials. The credentials have no built-in value: they
// come from the environment or the add-on's settings file, live in memory only, and are never
// printed, logged or written.
struct AjustesServidor {
  std::string server;      // root of the sign-in server, ending in "/"
  std::string serverCaes;  // root of the savings-certificate server's management area, ending in "/"
  std::string client_id;
  std::string client_secret;
  std::string tokenIntrospeccion;
  std::string passwordUsuarioConsulta;
  // The contact address that the query user's profile carries.
  std::string emailConsulta;
  // Roots must be https; "http" here allows plain http too (test servers), with a warning.
  std::string esquemaPermitido = "https";
  catalog::http::Opciones opciones;
  // The time limit of one client's work (a program's run, a window's sending), shared by all its
  // requests, when `opciones` carries none of its own.
  std::chrono::milliseconds plazo{std::chrono::minutes(10)};

  // The settings from the JSON object in `archivo` (when given and present) with the keys of the
  // members above ("certificadosCA", "esperaConexionMs" and "esperaTotalMs" for the transport,
  // "esperaEnvioMs" for `plazo`),
  // then from the environment variables NV_CAES_SERVER, NV_CAES_SERVER_CAES, NV_CAES_CLIENT_ID,
  // NV_CAES_CLIENT_SECRET, NV_CAES_TOKEN_INTROSPECCION, NV_CAES_PASSWORD_CONSULTA,
  // NV_CAES_EMAIL_CONSULTA, NV_CAES_ESQUEMA and NV_CAES_CERTIFICADOS_CA, which win when set and not
  // empty. A settings file that users other than its owner may read or write is refused
  // (core::FileError) and nothing of it is read; a file that is not such a JSON object likewise.
  static AjustesServidor leer(const std::optional<std::filesystem::path>& archivo,
                              const std::function<std::optional<std::string>(const char*)>& entorno);
  // The same from the process's environment.
  static AjustesServidor leer(const std::optional<std::filesystem::path>& archivo);
};

// The longest access token the sign-in server may give, in bytes: a token goes back in the
// "Authorization" header of a request, and servers refuse header lines of more than a few kilobytes.
inline constexpr std::size_t kLargoMaximoToken = 8192;

// The most bytes the body of an answer of the sign-in or savings server may hold: their answers
// are JSON objects of a few fields, or a server's error page. An answer that never ends (no
// length, no end) stops there, long before the transport's own cap for catalogue tables.
inline constexpr std::size_t kTamanoMaximoRespuesta = std::size_t{16} << 20;

// What the sign-in server gives for a failed request of any kind: {"error_description": ...}.
inline constexpr std::string_view kProblemaConexion = "Problema con la conexión con el servidor";

// What a submission gave: the server's answer, or, when there is none, why. Only an answer says
// what the server made of a sheet: without one the sheet never reached it, or its reply was a failure.
struct RespuestaEnvio {
  std::optional<core::Json> respuesta;
  std::string causa;
  // No connection, or the wait ran out: a next request to the same server would wait as long.
  bool sinServidor = false;
};

// The clients, reading their settings afresh at every call through `ajustes`. One client serves one
// piece of work (a program's run, a window's sending): its requests share one time limit, which
// starts at its first request (AjustesServidor::plazo, or the one the settings' transport options
// carry), so that once a server did not answer one of them in time no later request of the work is
// sent, and none waits again.
class ClienteCaes {
 public:
  ClienteCaes(std::function<AjustesServidor()> ajustes, Notificador& notificador)
      : ajustes_(std::move(ajustes)), notificador_(notificador) {}

  // A POST of `dicc` to `direccionUrl` with `headers`: url-encoded, or multipart with the file in
  // the part "upload_file" when `file` is a non-empty path. The reply parsed as JSON, when its status
  // is a success (2xx): only that is the server's word. On any failure (the file, the connection,
  // the time-out, a status of another kind, a redirect among them, which is never followed, a reply
  // that is not JSON or nests too deep) the error's text goes to the notifier as an error, once, and
  // the result has no answer, only that text as its cause.
  RespuestaEnvio conexion(const catalog::http::Pares& dicc, const std::string& direccionUrl,
                          const catalog::http::Pares& headers,
                          const std::optional<std::filesystem::path>& file = std::nullopt);

  // The password grant at "o/token/": the access token text of a success's reply (2xx), or the
  // server's refusal object of a success's or a client error's reply (4xx: it holds
  // "error_description"; its description goes out as the line "Error: {}"); no connection or a
  // time-out gives {"error_description": "Problema con la conexión con el servidor"}. Missing
  // settings are a core::UserDataError, and nothing is sent; a reply of another status (a redirect,
  // a server error: never a token, whatever it holds), not JSON, holding neither "access_token"
  // nor "error_description", or an "access_token" that is no bearer token, a core::NetworkError
  // naming why: a token is one word of ASCII letters, digits and "-._~+/", ending in any number of
  // "=", of at most kLargoMaximoToken bytes (it goes back in a request header).
  std::variant<std::string, core::Json> getToken(const std::string& user = "", const std::string& password = "");

  // Token introspection at "o/introspect/" (the add-on's introspection token authorises it; the
  // token under test goes only in the form) and the profile of a token's user at "profile". The
  // reply of any status is the result; no connection gives the failure object of getToken. Only the
  // address goes to the notifier, never the reply.
  core::Json compruebaToken(const std::string& token = "");
  core::Json getUserInfo(const std::string& token = "");

  // One savings action's submission to "creacionActuacionCaeDesdeTarvo/" with "Authorization:
  // Bearer <token>". Without a token, one is obtained for the query user "usuarioConsulta" (as
  // getToken, without its line: the cause is the caller's to tell); when that login is refused or
  // fails nothing is sent, and the result's cause says why. The server's answer is the result; a
  // failed exchange (conexion) gives its cause and no answer; once the client's time limit is over,
  // nothing is asked of any server, and the cause says so.
  RespuestaEnvio postCreacionActuacionCae(const catalog::http::Pares& dicc, const std::optional<std::string>& token,
                                      const std::optional<std::filesystem::path>& file = std::nullopt);

  // The query user's profile, sent with a submission when the caller gives none.
  core::Json perfilConsulta() const;

 private:
  AjustesServidor ajustesComprobados(std::initializer_list<std::pair<const std::string AjustesServidor::*, const char*>>
                                         necesarios) const;
  std::string direccion(const AjustesServidor& a, std::string_view ruta) const;
  // The transport's options of the settings `a` with the work's time limit, their size cap at most
  // kTamanoMaximoRespuesta.
  catalog::http::Opciones opciones(const AjustesServidor& a);
  // The password grant as getToken makes it, its refusal's line written only when `decirRechazo`.
  std::variant<std::string, core::Json> token(const std::string& user, const std::string& password, bool decirRechazo);
  // A failed exchange told the user as an error, as a result without an answer.
  RespuestaEnvio sinRespuesta(const core::Error& e, bool sinServidor);

  std::function<AjustesServidor()> ajustes_;
  Notificador& notificador_;
  std::shared_ptr<catalog::http::Plazo> plazo_;
  // The plain-http roots the user was already told of: once per root for the whole work.
  mutable std::set<std::string> sinCifrarDichas_;
};

// Whether the add-on version `versionActual` of `nombreComplemento` is the current one, asked of
// <esquema>://<server>/controlUsoComplemento/comprobarVersion/<nombre>/<version> (name and version
// percent-encoded): ("esVersionActual", "urlVersionActual") of the JSON reply as they come. Any
// failure writes the warning "Exception" with its cause to the default logger and gives (true, "").
std::pair<core::Json, core::Json> comprobarVersionActualComplemento(const std::string& versionActual = "",
                                                                     const std::string& nombreComplemento = "",
                                                                     const std::string& server = "",
                                                                     const std::string& esquema = "https",
                                                                     const catalog::http::Opciones& opciones = {});

// The JSON document at <server>/<funcionURL>; an empty list when the body is not JSON. A failed
// request is the client's catalog::http::ErrorPeticion.
core::Json descargaDatosEnJSONDelServidor(const std::string& server = "", const std::string& funcionURL = "",
                                          const catalog::http::Opciones& opciones = {});

}  // namespace caes
