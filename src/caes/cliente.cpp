// The sign-in, savings-certificate and version clients over the add-on's one HTTP client.
#include "caes/cliente.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

#include "core/errors.hpp"

namespace caes {
namespace {

namespace fs = std::filesystem;
using catalog::http::ErrorPeticion;
using catalog::http::Fallo;

// Each setting with its key in the settings file and its environment variable.
struct AjusteTexto {
  std::string AjustesServidor::* miembro;
  const char* clave;
  const char* variable;
};
constexpr AjusteTexto kAjustes[] = {
    {&AjustesServidor::server, "server", "NV_CAES_SERVER"},
    {&AjustesServidor::serverCaes, "serverCaes", "NV_CAES_SERVER_CAES"},
    {&AjustesServidor::client_id, "client_id", "NV_CAES_CLIENT_ID"},
    {&AjustesServidor::client_secret, "client_secret", "NV_CAES_CLIENT_SECRET"},
    {&AjustesServidor::tokenIntrospeccion, "tokenIntrospeccion", "NV_CAES_TOKEN_INTROSPECCION"},
    {&AjustesServidor::passwordUsuarioConsulta, "passwordUsuarioConsulta", "NV_CAES_PASSWORD_CONSULTA"},
    {&AjustesServidor::emailConsulta, "emailConsulta", "NV_CAES_EMAIL_CONSULTA"},
    {&AjustesServidor::esquemaPermitido, "esquema", "NV_CAES_ESQUEMA"},
};

const char* variableDe(const std::string AjustesServidor::* miembro) {
  for (const auto& a : kAjustes) {
    if (a.miembro == miembro) return a.variable;
  }
  return "";
}

void leerArchivo(AjustesServidor& a, const fs::path& archivo) {
  std::error_code ec;
  const fs::file_status estado = fs::status(archivo, ec);
  if (ec || !fs::exists(estado)) return;
  const fs::perms ajenos = fs::perms::group_read | fs::perms::group_write | fs::perms::others_read |
                           fs::perms::others_write;
  if ((estado.permissions() & ajenos) != fs::perms::none) {
    throw core::FileError(
        "Otros usuarios pueden leer o modificar el archivo de ajustes de los servidores, que guarda claves; "
        "deje la lectura solo a su dueño (chmod 600) para poder usarlo",
        archivo.string());
  }
  std::ifstream f(archivo, std::ios::binary);
  const std::string texto((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const core::Json j = core::parseJsonDeFuera(texto);
  if (!f || j.is_discarded() || !j.is_object()) {
    throw core::FileError("El archivo de ajustes de los servidores no es un objeto JSON", archivo.string());
  }
  for (const auto& ajuste : kAjustes) {
    const auto it = j.find(ajuste.clave);
    if (it == j.end()) continue;
    if (!it->is_string()) {
      throw core::FileError(std::string("El ajuste «") + ajuste.clave + "» debe ser un texto", archivo.string());
    }
    a.*ajuste.miembro = it->get<std::string>();
  }
  if (const auto it = j.find("certificadosCA"); it != j.end() && it->is_string()) {
    a.opciones.certificadosCA = it->get<std::string>();
  }
  if (const auto it = j.find("esperaConexionMs"); it != j.end() && it->is_number_integer()) {
    a.opciones.conexion = std::chrono::milliseconds(it->get<long long>());
  }
  if (const auto it = j.find("esperaTotalMs"); it != j.end() && it->is_number_integer()) {
    a.opciones.total = std::chrono::milliseconds(it->get<long long>());
  }
  if (const auto it = j.find("esperaEnvioMs"); it != j.end() && it->is_number_integer()) {
    a.plazo = std::chrono::milliseconds(it->get<long long>());
  }
}

core::Json fallo(std::string_view descripcion) {
  core::Json j = core::Json::object();
  j["error_description"] = std::string(descripcion);
  return j;
}

// The reply parsed as JSON, or a core::NetworkError naming the address and why.
core::Json comoJson(const std::string& cuerpo, const std::string& url) {
  std::string problema;
  core::Json j = core::parseJsonDeFuera(cuerpo, &problema);
  if (j.is_discarded()) throw core::NetworkError("La respuesta de " + catalog::http::sinCredenciales(url) + " " + problema);
  return j;
}

// A character of a bearer token (RFC 6750, 2.1), but for the "=" that may only end it.
bool esDeToken(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~' || c == '+' || c == '/';
}

// Why `token` is no bearer token; none when it is one. The token itself is never quoted.
std::optional<std::string> problemaToken(std::string_view token) {
  if (token.empty()) return "está vacío";
  if (token.size() > kLargoMaximoToken)
    return "tiene " + std::to_string(token.size()) + " bytes, y un token no pasa de " +
           std::to_string(kLargoMaximoToken);
  const std::size_t fin = token.find_last_not_of('=');
  if (fin == std::string_view::npos) return "solo lleva «=»";
  for (std::size_t i = 0; i <= fin; ++i) {
    const auto c = static_cast<unsigned char>(token[i]);
    if (esDeToken(c)) continue;
    std::string que;
    if (c == '=') {
      que = "un «=»";
    } else if (c == ' ') {
      que = "un blanco";
    } else if (c > 0x20 && c < 0x7F) {
      que = std::string("«") + static_cast<char>(c) + "»";
    } else {
      static constexpr char kHex[] = "0123456789ABCDEF";
      que = std::string(c >= 0x80 ? "el byte no ASCII 0x" : "el carácter de control 0x") + kHex[c >> 4] + kHex[c & 0xF];
    }
    return "lleva " + que + " en su byte " + std::to_string(i + 1) +
           ", y un token solo lleva letras y cifras ASCII, «-», «.», «_», «~», «+», «/» y, al final, «=»";
  }
  return std::nullopt;
}

bool sinConexion(Fallo f) { return f == Fallo::Conexion || f == Fallo::TiempoAgotado; }

bool esExito(long estado) { return estado >= 200 && estado < 300; }

// A reply that is no answer of the server's: a redirect (never followed: the form would go on to
// wherever it points), a server's failure page, whatever its body carries.
core::NetworkError estadoNoEsRespuesta(const std::string& url, long estado) {
  return core::NetworkError("El servidor respondió a " + catalog::http::sinCredenciales(url) + " con el estado " +
                            std::to_string(estado));
}

}  // namespace

void NotificadorConsola::linea(std::string_view texto) { std::cout << texto << '\n' << std::flush; }
void NotificadorConsola::error(std::string_view) {}
void NotificadorConsola::aviso(std::string_view mensaje) { std::cerr << mensaje << '\n' << std::flush; }

AjustesServidor AjustesServidor::leer(const std::optional<fs::path>& archivo,
                                      const std::function<std::optional<std::string>(const char*)>& entorno) {
  AjustesServidor a;
  if (archivo) leerArchivo(a, *archivo);
  for (const auto& ajuste : kAjustes) {
    if (auto v = entorno(ajuste.variable); v && !v->empty()) a.*ajuste.miembro = *v;
  }
  if (auto v = entorno("NV_CAES_CERTIFICADOS_CA"); v && !v->empty()) a.opciones.certificadosCA = *v;
  return a;
}

AjustesServidor AjustesServidor::leer(const std::optional<fs::path>& archivo) {
  return leer(archivo, [](const char* nombre) -> std::optional<std::string> {
    const char* v = std::getenv(nombre);
    if (!v) return std::nullopt;
    return std::string(v);
  });
}

AjustesServidor ClienteCaes::ajustesComprobados(
    std::initializer_list<std::pair<const std::string AjustesServidor::*, const char*>> necesarios) const {
  AjustesServidor a = ajustes_();
  for (const auto& [miembro, clave] : necesarios) {
    if ((a.*miembro).empty()) {
      throw core::UserDataError(std::string("Falta el ajuste «") + clave +
                                "» de los servidores de certificados de ahorro (variable " + variableDe(miembro) +
                                " o archivo de ajustes del complemento); no se ha enviado nada");
    }
  }
  if (a.esquemaPermitido != "https" && a.esquemaPermitido != "http") {
    throw core::UserDataError("El ajuste «esquema» de los servidores debe ser «https» o «http»");
  }
  return a;
}

std::string ClienteCaes::direccion(const AjustesServidor& a, std::string_view ruta) const {
  const bool caes = ruta == "creacionActuacionCaeDesdeTarvo/";
  const std::string& raiz = caes ? a.serverCaes : a.server;
  const char* clave = caes ? "serverCaes" : "server";
  const bool https = raiz.starts_with("https://");
  const bool http = raiz.starts_with("http://");
  if (!https && !(http && a.esquemaPermitido == "http")) {
    throw core::UserDataError(std::string("La dirección del ajuste «") + clave + "» debe empezar por «https://»: " + catalog::http::sinCredenciales(raiz));
  }
  // The endpoint paths are relative to the root's last segment, so the root must end in "/".
  if (!raiz.ends_with('/')) {
    throw core::UserDataError(std::string("La dirección del ajuste «") + clave + "» debe terminar en «/»: " + catalog::http::sinCredenciales(raiz));
  }
  if (http && sinCifrarDichas_.insert(raiz).second) {
    notificador_.aviso("Las peticiones a " + catalog::http::sinCredenciales(raiz) + " van sin cifrar (http)");
  }
  return raiz + std::string(ruta);
}

catalog::http::Opciones ClienteCaes::opciones(const AjustesServidor& a) {
  catalog::http::Opciones o = a.opciones;
  o.tamanoMaximo = std::min(o.tamanoMaximo, kTamanoMaximoRespuesta);
  if (!o.plazo) {
    if (!plazo_) plazo_ = std::make_shared<catalog::http::Plazo>(a.plazo);
    o.plazo = plazo_;
  }
  return o;
}

RespuestaEnvio ClienteCaes::sinRespuesta(const core::Error& e, bool sinServidor) {
  notificador_.error(e.what());
  return {std::nullopt, e.what(), sinServidor};
}

RespuestaEnvio ClienteCaes::conexion(const catalog::http::Pares& dicc, const std::string& direccionUrl,
                                     const catalog::http::Pares& headers, const std::optional<fs::path>& file) {
  try {
    const AjustesServidor a = ajustes_();
    std::optional<catalog::http::Archivo> archivo;
    if (file && !file->empty()) archivo = catalog::http::Archivo{"upload_file", *file};
    const auto r = catalog::http::post(direccionUrl, dicc, headers, archivo, opciones(a));
    // A server that fails answers with its own page, and a redirect with whatever its body holds:
    // no figure of either is the server's word on the sheet.
    if (!esExito(r.estado)) throw estadoNoEsRespuesta(direccionUrl, r.estado);
    return {comoJson(r.cuerpo, direccionUrl), {}};
  } catch (const ErrorPeticion& e) {
    return sinRespuesta(e, sinConexion(e.fallo()));
  } catch (const core::Error& e) {
    return sinRespuesta(e, false);
  }
}

std::variant<std::string, core::Json> ClienteCaes::getToken(const std::string& user, const std::string& password) {
  return token(user, password, true);
}

std::variant<std::string, core::Json> ClienteCaes::token(const std::string& user, const std::string& password,
                                                         bool decirRechazo) {
  const AjustesServidor a = ajustesComprobados(
      {{&AjustesServidor::client_id, "client_id"}, {&AjustesServidor::client_secret, "client_secret"}});
  const std::string url = direccion(a, "o/token/");
  notificador_.linea(catalog::http::sinCredenciales(url));
  const catalog::http::Pares campos{{"client_id", a.client_id},
                                    {"client_secret", a.client_secret},
                                    {"grant_type", "password"},
                                    {"username", user},
                                    {"password", password}};
  catalog::http::Respuesta r;
  try {
    r = catalog::http::post(url, campos,
                            {{"content-type", "application/x-www-form-urlencoded"}, {"cache-control", "no-cache"}},
                            std::nullopt, opciones(a));
  } catch (const ErrorPeticion& e) {
    if (sinConexion(e.fallo())) return fallo(kProblemaConexion);
    throw;
  }
  // A refusal comes as a client error (the grant's own answer is 400 or 401), a token only with a
  // success: a redirect or a server's failure is neither, whatever its body holds.
  const bool exito = esExito(r.estado);
  if (!exito && (r.estado < 400 || r.estado >= 500)) throw estadoNoEsRespuesta(url, r.estado);
  core::Json j = comoJson(r.cuerpo, url);
  if (j.is_object()) {
    if (const auto it = j.find("access_token"); it != j.end() && exito) {
      if (!it->is_string())
        throw core::NetworkError("El servidor " + catalog::http::sinCredenciales(url) +
                                 " ha dado un «access_token» que no es un texto");
      // A token goes back as a word of a request header: one longer than any server takes there,
      // or holding any byte of another kind (a line break would add headers to the request, or
      // end it and begin another), is no token.
      if (const auto problema = problemaToken(it->get_ref<const std::string&>()))
        throw core::NetworkError("La respuesta de " + catalog::http::sinCredenciales(url) +
                                 " no es la de un token: su «access_token» " + *problema);
      return it->get<std::string>();
    }
  }
  if (!j.is_object() || !j.contains("error_description")) {
    if (!exito) throw estadoNoEsRespuesta(url, r.estado);
    throw core::NetworkError("La respuesta de " + catalog::http::sinCredenciales(url) + " no tiene «access_token» ni «error_description»");
  }
  if (decirRechazo) {
    const core::Json& d = j["error_description"];
    notificador_.linea("Error: " + (d.is_string() ? d.get<std::string>() : d.dump()));
  }
  return j;
}

core::Json ClienteCaes::compruebaToken(const std::string& token) {
  const AjustesServidor a = ajustesComprobados({{&AjustesServidor::tokenIntrospeccion, "tokenIntrospeccion"}});
  const std::string url = direccion(a, "o/introspect/");
  notificador_.linea(catalog::http::sinCredenciales(url));
  catalog::http::Respuesta r;
  try {
    r = catalog::http::post(url, {{"token", token}}, {{"Authorization", "Bearer " + a.tokenIntrospeccion}},
                            std::nullopt, opciones(a));
  } catch (const ErrorPeticion& e) {
    if (sinConexion(e.fallo())) return fallo(kProblemaConexion);
    throw;
  }
  return comoJson(r.cuerpo, url);
}

core::Json ClienteCaes::getUserInfo(const std::string& token) {
  const AjustesServidor a = ajustesComprobados({});
  const std::string url = direccion(a, "profile");
  notificador_.linea(catalog::http::sinCredenciales(url));
  catalog::http::Respuesta r;
  try {
    r = catalog::http::getConCabeceras(url, {{"Authorization", "Bearer " + token}}, opciones(a));
  } catch (const ErrorPeticion& e) {
    if (sinConexion(e.fallo())) return fallo(kProblemaConexion);
    throw;
  }
  return comoJson(r.cuerpo, url);
}

RespuestaEnvio ClienteCaes::postCreacionActuacionCae(const catalog::http::Pares& dicc,
                                                     const std::optional<std::string>& token,
                                                     const std::optional<fs::path>& file) {
  const AjustesServidor a = token ? ajustesComprobados({})
                                  : ajustesComprobados({{&AjustesServidor::passwordUsuarioConsulta,
                                                         "passwordUsuarioConsulta"}});
  const std::string url = direccion(a, "creacionActuacionCaeDesdeTarvo/");
  // After a server that did not answer in time, the work asks nothing more of any server.
  if (const catalog::http::Opciones o = opciones(a); o.plazo->restante() <= std::chrono::milliseconds::zero())
    return {std::nullopt,
            "No se ha hecho la petición a " + catalog::http::sinCredenciales(url) +
                ": se ha agotado el tiempo de espera del envío",
            true};
  std::string bearer;
  if (token) {
    bearer = *token;
  } else {
    std::variant<std::string, core::Json> obtenido;
    try {
      obtenido = this->token("usuarioConsulta", a.passwordUsuarioConsulta, false);
    } catch (const core::NetworkError& e) {
      return {std::nullopt, e.what()};
    }
    if (const auto* rechazo = std::get_if<core::Json>(&obtenido)) {
      // A failed login is never sent on as a bearer token.
      const core::Json& d = (*rechazo)["error_description"];
      const std::string causa = d.is_string() ? d.get<std::string>() : d.dump();
      return {std::nullopt, causa, causa == kProblemaConexion};
    }
    bearer = std::get<std::string>(std::move(obtenido));
  }
  RespuestaEnvio r = conexion(dicc, url, {{"Authorization", "Bearer " + bearer}}, file);
  if (r.respuesta && r.respuesta->is_null()) return {std::nullopt, "La respuesta de " + catalog::http::sinCredenciales(url) + " está vacía"};
  return r;
}

core::Json ClienteCaes::perfilConsulta() const {
  core::Json p = core::Json::object();
  p["username"] = "usuarioConsulta";
  p["first_name"] = "Usuario";
  p["last_name"] = "Consulta";
  p["id"] = 47309;
  p["email"] = ajustes_().emailConsulta;
  return p;
}

std::pair<core::Json, core::Json> comprobarVersionActualComplemento(const std::string& versionActual,
                                                                     const std::string& nombreComplemento,
                                                                     const std::string& server,
                                                                     const std::string& esquema,
                                                                     const catalog::http::Opciones& opciones) {
  const std::string url = esquema + "://" + server + "/controlUsoComplemento/comprobarVersion/" +
                          catalog::http::segmento(nombreComplemento) + "/" + catalog::http::segmento(versionActual);
  try {
    const core::Json j = comoJson(catalog::http::get(url, opciones), url);
    if (!j.is_object() || !j.contains("esVersionActual") || !j.contains("urlVersionActual")) {
      throw core::NetworkError("La respuesta de " + catalog::http::sinCredenciales(url) + " no tiene «esVersionActual» y «urlVersionActual»");
    }
    return {j["esVersionActual"], j["urlVersionActual"]};
  } catch (const std::exception& e) {
    spdlog::default_logger()->warn("Exception: {}", e.what());
    return {true, ""};
  }
}

core::Json descargaDatosEnJSONDelServidor(const std::string& server, const std::string& funcionURL,
                                          const catalog::http::Opciones& opciones) {
  const std::string cuerpo = catalog::http::get(server + "/" + funcionURL, opciones);
  core::Json j = core::parseJsonDeFuera(cuerpo);
  if (j.is_discarded()) return core::Json::array();
  return j;
}

}  // namespace caes
