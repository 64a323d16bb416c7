// Requests through libcurl, and the one mapping of its outcomes to request failures.
#include "catalog/http.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

#include "core/encoding.hpp"

namespace catalog::http {
namespace {

struct Recepcion {
  std::string cuerpo;
  std::size_t maximo = 0;
  bool excedido = false;
  CURL* curl = nullptr;
  bool reservado = false;
};

// The room for a body that must hold `hace` bytes and has `actual`, never past the cap. Growing
// copies what the body holds, so for a moment it is in memory twice; doubling from past half the cap
// (an answer without a length, stopped only by the cap) would take that to nearly twice the cap.
// So the step that would pass half the cap goes to the cap at once, from at most half of it: only
// the pages written take up memory.
std::size_t espacioPara(std::size_t hace, std::size_t actual, std::size_t maximo) {
  const std::size_t doble = std::max(hace, 2 * actual);
  return doble > maximo / 2 ? maximo : doble;
}

std::size_t escribir(char* datos, std::size_t tam, std::size_t n, void* usuario) {
  auto* r = static_cast<Recepcion*>(usuario);
  const std::size_t bytes = tam * n;
  if (r->cuerpo.size() + bytes > r->maximo) {
    r->excedido = true;
    return 0;  // curl stops the transfer
  }
  if (!r->reservado) {
    // A body of megabytes grown a piece at a time is copied again at every doubling: the length
    // the server announces (never past the cap) is taken at once.
    r->reservado = true;
    curl_off_t anunciado = -1;
    if (curl_easy_getinfo(r->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &anunciado) == CURLE_OK && anunciado > 0)
      r->cuerpo.reserve(std::min(static_cast<std::size_t>(anunciado), r->maximo) + kHolguraCuerpo);
  }
  if (r->cuerpo.size() + bytes > r->cuerpo.capacity())
    r->cuerpo.reserve(espacioPara(r->cuerpo.size() + bytes, r->cuerpo.capacity(), r->maximo));
  r->cuerpo.append(datos, bytes);
  return bytes;
}

// The most the header lines of one answer may hold together; curl holds each line to
// CURL_MAX_HTTP_HEADER bytes and the whole a little above this.
constexpr std::size_t kMaximoCabeceras = std::size_t{256} << 10;

// The header lines of the answer under way, as curl hands them over one by one.
struct Cabeceras {
  std::size_t bytes = 0;
  bool terminadas = false;  // the blank line that ends them came
  bool excedidas = false;   // past kMaximoCabeceras
};

std::size_t leerCabecera(char* datos, std::size_t tam, std::size_t n, void* usuario) {
  auto* c = static_cast<Cabeceras*>(usuario);
  const std::string_view linea(datos, tam * n);
  // A status line begins an answer of its own (after a redirect, or a "100 Continue").
  if (linea.starts_with("HTTP/")) *c = Cabeceras{};
  c->bytes += linea.size();
  if (c->bytes > kMaximoCabeceras) {
    c->excedidas = true;
    return 0;  // curl stops the transfer
  }
  if (linea == "\r\n" || linea == "\n") c->terminadas = true;
  return linea.size();
}

void iniciarCurl() {
  static std::once_flag una;
  std::call_once(una, [] {
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      throw core::NetworkError("No se puede iniciar la biblioteca de red");
    }
  });
}

bool esNoReservado(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

void codificar(std::string& r, std::string_view texto, bool blancoComoMas) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (unsigned char c : texto) {
    if (esNoReservado(c)) {
      r += static_cast<char>(c);
    } else if (c == ' ' && blancoComoMas) {
      r += '+';
    } else {
      r += '%';
      r += kHex[c >> 4];
      r += kHex[c & 0xF];
    }
  }
}

// Schemes are case-insensitive.
bool esHttps(std::string_view url) {
  constexpr std::string_view kEsquema = "https://";
  if (url.size() < kEsquema.size()) return false;
  for (std::size_t i = 0; i < kEsquema.size(); ++i) {
    const char c = url[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kEsquema[i]) return false;
  }
  return true;
}

// Each failure libcurl gives a request of the client, in the user's words (libcurl's own texts are
// English), with the kind of failure it is. Only http and https are ever asked for, so no code of
// another protocol's (FTP, TFTP, LDAP, SSH, ...) is among them.
struct CausaCurl {
  CURLcode codigo;
  Fallo fallo;
  const char* causa;
};
constexpr CausaCurl kCausasCurl[] = {
    {CURLE_UNSUPPORTED_PROTOCOL, Fallo::Otro, "la dirección no es http ni https"},
    {CURLE_FAILED_INIT, Fallo::Otro, "no se ha podido preparar la biblioteca de red"},
    {CURLE_URL_MALFORMAT, Fallo::Otro, "la dirección no es válida"},
    {CURLE_NOT_BUILT_IN, Fallo::Otro, "la biblioteca de red de este equipo no trae lo que la petición necesita"},
    {CURLE_COULDNT_RESOLVE_PROXY, Fallo::Conexion, "no se encuentra el proxy"},
    {CURLE_COULDNT_RESOLVE_HOST, Fallo::Conexion,
     "no se encuentra el servidor (sin conexión a internet, o la dirección no existe)"},
    {CURLE_COULDNT_CONNECT, Fallo::Conexion, "el servidor no acepta la conexión"},
    {CURLE_WEIRD_SERVER_REPLY, Fallo::Otro,
     "la respuesta del servidor está mal formada: sus cabeceras no siguen el protocolo HTTP"},
    {CURLE_HTTP2, Fallo::Conexion, "la conexión HTTP/2 con el servidor ha fallado"},
    {CURLE_PARTIAL_FILE, Fallo::Conexion, "la respuesta ha llegado incompleta"},
    {CURLE_HTTP_RETURNED_ERROR, Fallo::Otro, "el servidor ha respondido con un error"},
    {CURLE_WRITE_ERROR, Fallo::Otro, "no se ha podido guardar la respuesta"},
    {CURLE_UPLOAD_FAILED, Fallo::Otro, "no se ha podido enviar la petición entera"},
    {CURLE_READ_ERROR, Fallo::Otro, "no se ha podido leer lo que la petición envía"},
    {CURLE_OUT_OF_MEMORY, Fallo::Otro, "no queda memoria"},
    {CURLE_SSL_CONNECT_ERROR, Fallo::Conexion, "no se ha podido establecer la conexión segura"},
    {CURLE_ABORTED_BY_CALLBACK, Fallo::Otro, "se ha interrumpido"},
    {CURLE_TOO_MANY_REDIRECTS, Fallo::Otro, "el servidor redirige la petición demasiadas veces"},
    {CURLE_GOT_NOTHING, Fallo::Conexion, "el servidor no ha respondido nada"},
    {CURLE_SEND_ERROR, Fallo::Conexion, "la conexión se ha cortado"},
    {CURLE_RECV_ERROR, Fallo::Conexion, "la conexión se ha cortado"},
    {CURLE_SSL_CERTPROBLEM, Fallo::Conexion, "no se pueden leer los certificados de confianza"},
    {CURLE_SSL_CIPHER, Fallo::Conexion, "el servidor no ofrece ningún cifrado que el cliente acepte"},
    {CURLE_PEER_FAILED_VERIFICATION, Fallo::Conexion,
     "el certificado del servidor no es de confianza o no es el de su dirección"},
    {CURLE_BAD_CONTENT_ENCODING, Fallo::Otro,
     "la respuesta del servidor viene en una codificación que el cliente no lee, o dañada"},
    {CURLE_SEND_FAIL_REWIND, Fallo::Otro, "no se ha podido enviar la petición de nuevo"},
    {CURLE_SSL_CACERT_BADFILE, Fallo::Conexion, "no se pueden leer los certificados de confianza"},
    {CURLE_SSL_SHUTDOWN_FAILED, Fallo::Conexion, "la conexión segura no se ha cerrado bien"},
    {CURLE_SSL_CRL_BADFILE, Fallo::Conexion, "no se puede leer la lista de certificados revocados"},
    {CURLE_SSL_ISSUER_ERROR, Fallo::Conexion,
     "el certificado del servidor no es de confianza o no es el de su dirección"},
    {CURLE_SSL_PINNEDPUBKEYNOTMATCH, Fallo::Conexion,
     "el certificado del servidor no es de confianza o no es el de su dirección"},
    {CURLE_SSL_INVALIDCERTSTATUS, Fallo::Conexion,
     "el certificado del servidor no es de confianza o no es el de su dirección"},
    {CURLE_HTTP2_STREAM, Fallo::Conexion, "el servidor ha cortado la respuesta (HTTP/2)"},
    {CURLE_AUTH_ERROR, Fallo::Otro, "el servidor pide una autenticación que el cliente no hace"},
    {CURLE_PROXY, Fallo::Conexion, "el proxy no ha dejado pasar la conexión"},
    {CURLE_SSL_CLIENTCERT, Fallo::Conexion, "el servidor pide un certificado de cliente, y el complemento no tiene"},
    {CURLE_UNRECOVERABLE_POLL, Fallo::Conexion, "la espera de la red ha fallado en este equipo"},
    // The client's own mistakes in preparing a request: no user can mend them.
    {CURLE_BAD_FUNCTION_ARGUMENT, Fallo::Otro, "la petición está mal preparada (un fallo del complemento)"},
    {CURLE_UNKNOWN_OPTION, Fallo::Otro, "la petición está mal preparada (un fallo del complemento)"},
    {CURLE_SETOPT_OPTION_SYNTAX, Fallo::Otro, "la petición está mal preparada (un fallo del complemento)"},
    {CURLE_RECURSIVE_API_CALL, Fallo::Otro, "la petición está mal preparada (un fallo del complemento)"},
#if LIBCURL_VERSION_NUM >= 0x080600
    {CURLE_TOO_LARGE, Fallo::Otro, "la respuesta trae más de lo que el cliente lee"},
#endif
};

// A byte of a text as a message shows it: the printable ASCII characters as they are, any other
// byte as \xNN.
std::string legible(std::string_view texto) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string r;
  for (unsigned char c : texto) {
    if (c >= 0x20 && c < 0x7F) {
      r += static_cast<char>(c);
    } else {
      r += "\\x";
      r += kHex[c >> 4];
      r += kHex[c & 0xF];
    }
  }
  return r;
}

// A character a header's name may hold: an HTTP token's (RFC 9110, 5.6.2).
bool esDeNombreCabecera(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Why `nombre: valor` cannot go as one header line of a request; none when it can. A header is
// one line: a line break in what it carries (a token a server gave, say) would add headers of its
// own, or end the request's head and begin a request of its own on the same connection; and curl
// reads the line only up to a NUL. The value is never quoted: it may be a credential.
std::optional<std::string> problemaCabecera(std::string_view nombre, std::string_view valor) {
  if (nombre.empty() || !std::all_of(nombre.begin(), nombre.end(),
                                     [](char c) { return esDeNombreCabecera(static_cast<unsigned char>(c)); }))
    return "«" + legible(nombre) + "» no es un nombre de cabecera";
  for (std::size_t i = 0; i < valor.size(); ++i) {
    const char* que = valor[i] == '\r'   ? "un retorno de carro (CR)"
                      : valor[i] == '\n' ? "un salto de línea (LF)"
                      : valor[i] == '\0' ? "un byte nulo (NUL)"
                                         : nullptr;
    if (que) {
      return "el valor de la cabecera «" + std::string(nombre) + "» lleva " + que + " en su byte " +
             std::to_string(i + 1) + ", que ninguna cabecera puede llevar";
    }
  }
  return std::nullopt;
}

using Curl = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;
using Lista = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// One request in the making: the handle with the settings every request shares.
struct Peticion {
  Curl curl{nullptr, &curl_easy_cleanup};
  Lista cabeceras{nullptr, &curl_slist_free_all};
  Recepcion recepcion;
  Cabeceras cabecerasRecibidas;
  char error[CURL_ERROR_SIZE] = {};
  std::string url;
  std::shared_ptr<Plazo> plazo;
  std::function<void()> enEspera;
  std::chrono::steady_clock::time_point ultimaEspera = std::chrono::steady_clock::now();
  std::exception_ptr falloEspera;

  Peticion(const std::string& u, const Opciones& opciones) : url(u), plazo(opciones.plazo), enEspera(opciones.enEspera) {
    std::chrono::milliseconds total = opciones.total;
    std::chrono::milliseconds conexion = opciones.conexion;
    if (plazo) {
      const std::chrono::milliseconds restante = plazo->restante();
      if (restante <= std::chrono::milliseconds::zero()) {
        throw ErrorPeticion(Fallo::TiempoAgotado,
                            "La petición a " + sinCredenciales(url) + " no se ha hecho: se ha agotado el tiempo de espera");
      }
      total = std::min(total, restante);
      conexion = std::min(conexion, restante);
    }
    iniciarCurl();
    curl.reset(curl_easy_init());
    if (!curl) throw ErrorPeticion(Fallo::Otro, "No se puede preparar la petición a " + sinCredenciales(url));
    recepcion.maximo = opciones.tamanoMaximo;
    CURL* c = curl.get();
    recepcion.curl = c;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // An address the user gave as https is never followed down to plain http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, esHttps(url) ? "https" : "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!opciones.certificadosCA.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, opciones.certificadosCA.c_str());
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(conexion.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(opciones.tamanoMaximo));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &escribir);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &recepcion);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &leerCabecera);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &cabecerasRecibidas);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, error);
    if (enEspera) {
      curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &avisarEspera);
      curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    }
  }
  Peticion(const Peticion&) = delete;  // curl holds its address
  Peticion& operator=(const Peticion&) = delete;

  // curl calls it often while data flows and about once a second while none does; nothing may be
  // thrown through curl, so a failure of the caller's function stops the transfer and is thrown
  // once curl has returned.
  static int avisarEspera(void* datos, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* p = static_cast<Peticion*>(datos);
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - p->ultimaEspera < kIntervaloEspera) return 0;
    p->ultimaEspera = ahora;
    try {
      p->enEspera();
    } catch (...) {
      p->falloEspera = std::current_exception();
      return 1;
    }
    return 0;
  }

  void ponerCabeceras(const Pares& pares) {
    for (const auto& [nombre, valor] : pares) {
      if (const auto problema = problemaCabecera(nombre, valor))
        throw ErrorPeticion(Fallo::Otro, "La petición a " + sinCredenciales(url) + " no se ha hecho: " + *problema);
      // curl drops a header given as "Name:" and sends an empty one given as "Name;".
      const std::string linea = valor.empty() ? nombre + ";" : nombre + ": " + valor;
      curl_slist* nueva = curl_slist_append(cabeceras.get(), linea.c_str());
      if (!nueva) throw ErrorPeticion(Fallo::Otro, "No se puede preparar la petición a " + sinCredenciales(url));
      cabeceras.release();
      cabeceras.reset(nueva);
    }
    if (cabeceras) curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, cabeceras.get());
  }

  // Runs the request; every failure of the transport becomes an ErrorPeticion.
  Respuesta ejecutar() {
    const CURLcode res = curl_easy_perform(curl.get());
    if (falloEspera) std::rethrow_exception(falloEspera);
    if (recepcion.excedido || res == CURLE_FILESIZE_EXCEEDED) {
      throw ErrorPeticion(Fallo::Tamano, "La respuesta de " + sinCredenciales(url) + " supera el tamaño máximo de " +
                                             std::to_string(recepcion.maximo) + " bytes");
    }
    if (cabecerasRecibidas.excedidas) {
      throw ErrorPeticion(Fallo::Otro, "La respuesta de " + sinCredenciales(url) + " trae más de " +
                                           std::to_string(kMaximoCabeceras) +
                                           " bytes de cabeceras, más de lo que el cliente lee");
    }
    if (cabeceraDemasiadoLarga(res)) {
      throw ErrorPeticion(Fallo::Otro, "La respuesta de " + sinCredenciales(url) + " trae una cabecera de más de " +
                                           std::to_string(CURL_MAX_HTTP_HEADER) +
                                           " bytes, más de lo que el cliente lee");
    }
    if (res == CURLE_OPERATION_TIMEDOUT) {
      if (plazo) plazo->agotar();
      throw ErrorPeticion(Fallo::TiempoAgotado, "La petición a " + sinCredenciales(url) + " ha excedido el tiempo de espera");
    }
    if (res == CURLE_UNSUPPORTED_PROTOCOL && esHttps(url)) {
      long redirecciones = 0;
      char* destino = nullptr;
      curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_COUNT, &redirecciones);
      curl_easy_getinfo(curl.get(), CURLINFO_EFFECTIVE_URL, &destino);
      if (redirecciones > 0 && destino != nullptr) {
        throw ErrorPeticion(Fallo::Otro, "La petición a " + sinCredenciales(url) + " ha fallado: el servidor la redirige a " +
                                             sinCredenciales(destino) + ", y una petición https solo se sigue a https");
      }
    }
    if (res != CURLE_OK) {
      const auto [fallo, causa] = causaDe(res);
      throw ErrorPeticion(fallo, "La petición a " + sinCredenciales(url) + " ha fallado: " + causa);
    }
    Respuesta r;
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &r.estado);
    r.cuerpo = std::move(recepcion.cuerpo);
    return r;
  }

  // Whether curl stopped at a header line of the answer longer than it holds one: it tells that
  // as a lack of memory, and only a request sent whole can have an answer whose headers go on.
  bool cabeceraDemasiadoLarga(CURLcode res) const {
#if LIBCURL_VERSION_NUM >= 0x080600
    if (res != CURLE_OUT_OF_MEMORY && res != CURLE_TOO_LARGE) return false;
#else
    if (res != CURLE_OUT_OF_MEMORY) return false;
#endif
    return !cabecerasRecibidas.terminadas && enviada();
  }

  // Whether the request's head went out: what failed after it failed in the answer.
  bool enviada() const {
    long enviados = 0;
    return curl_easy_getinfo(curl.get(), CURLINFO_REQUEST_SIZE, &enviados) == CURLE_OK && enviados > 0;
  }

  // The transport's failure in the user's words, and its kind.
  std::pair<Fallo, std::string> causaDe(CURLcode res) const {
    // An answer that is no HTTP one (no status line, an unknown version or status) curl tells as
    // an address of another protocol; only a request that went out can have had an answer.
    if (res == CURLE_UNSUPPORTED_PROTOCOL && enviada())
      return {Fallo::Otro, "la respuesta del servidor no es una respuesta HTTP"};
    // curl tells a chunked body it cannot read by the code of a connection that failed; only its
    // own text, never shown, tells the two apart.
    if (res == CURLE_RECV_ERROR && std::string_view(error).find("chunked-encoding") != std::string_view::npos)
      return {Fallo::Otro,
              "la respuesta del servidor está mal formada: su cuerpo por trozos (chunked) no se puede leer"};
    for (const CausaCurl& c : kCausasCurl) {
      if (c.codigo == res) return {c.fallo, c.causa};
    }
    return {Fallo::Otro, "la biblioteca de red da un fallo que el cliente no prevé (su código " +
                             std::to_string(static_cast<int>(res)) + ")"};
  }
};

std::string leerArchivo(const std::filesystem::path& ruta, const std::string& url) {
  std::ifstream f(ruta, std::ios::binary);
  if (!f) {
    throw ErrorPeticion(Fallo::Otro, "No se puede abrir el archivo " + core::escapeInvalidUtf8(ruta.string()) +
                                         " para enviarlo a " + sinCredenciales(url));
  }
  std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (f.bad())
    throw ErrorPeticion(Fallo::Otro, "No se puede leer el archivo " + core::escapeInvalidUtf8(ruta.string()));
  return bytes;
}

}  // namespace

std::chrono::milliseconds Plazo::restante() const {
  if (agotado_) return std::chrono::milliseconds::zero();
  const auto queda = std::chrono::duration_cast<std::chrono::milliseconds>(fin_ - std::chrono::steady_clock::now());
  return std::max(queda, std::chrono::milliseconds::zero());
}

std::string sinCredenciales(std::string_view url) {
  const std::size_t esquema = url.find("://");
  const std::size_t inicio = esquema == std::string_view::npos ? 0 : esquema + 3;
  const std::size_t fin = std::min(url.find_first_of("/?#", inicio), url.size());
  const std::size_t arroba = url.substr(inicio, fin - inicio).rfind('@');
  if (arroba == std::string_view::npos) return std::string(url);
  return std::string(url.substr(0, inicio)) + std::string(url.substr(inicio + arroba + 1));
}

std::string segmento(std::string_view texto) {
  std::string r;
  r.reserve(texto.size());
  codificar(r, texto, false);
  return r;
}

std::string formulario(const Pares& campos) {
  std::string r;
  for (const auto& [nombre, valor] : campos) {
    if (!r.empty()) r += '&';
    codificar(r, nombre, true);
    r += '=';
    codificar(r, valor, true);
  }
  return r;
}

std::string get(const std::string& url, const Opciones& opciones) {
  Peticion p(url, opciones);
  curl_easy_setopt(p.curl.get(), CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(p.curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(p.curl.get(), CURLOPT_MAXREDIRS, 5L);
  Respuesta r = p.ejecutar();
  if (r.estado >= 400) {
    throw ErrorPeticion(Fallo::Estado, "El servidor respondió a " + sinCredenciales(url) + " con el estado " + std::to_string(r.estado));
  }
  return std::move(r.cuerpo);
}

Respuesta getConCabeceras(const std::string& url, const Pares& cabeceras, const Opciones& opciones) {
  Peticion p(url, opciones);
  curl_easy_setopt(p.curl.get(), CURLOPT_HTTPGET, 1L);
  p.ponerCabeceras(cabeceras);
  return p.ejecutar();
}

Respuesta post(const std::string& url, const Pares& campos, const Pares& cabeceras,
               const std::optional<Archivo>& archivo, const Opciones& opciones) {
  // The file first: when it cannot be read, nothing goes out.
  std::string bytes;
  if (archivo) bytes = leerArchivo(archivo->ruta, url);
  Peticion p(url, opciones);
  CURL* c = p.curl.get();
  p.ponerCabeceras(cabeceras);
  std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(nullptr, &curl_mime_free);
  std::string cuerpo;
  if (archivo) {
    mime.reset(curl_mime_init(c));
    for (const auto& [nombre, valor] : campos) {
      curl_mimepart* parte = curl_mime_addpart(mime.get());
      curl_mime_name(parte, nombre.c_str());
      curl_mime_data(parte, valor.data(), valor.size());
    }
    curl_mimepart* parte = curl_mime_addpart(mime.get());
    curl_mime_name(parte, archivo->campo.c_str());
    curl_mime_filename(parte, archivo->ruta.filename().string().c_str());
    curl_mime_type(parte, "application/octet-stream");
    curl_mime_data(parte, bytes.data(), bytes.size());
    curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
  } else {
    cuerpo = formulario(campos);
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, cuerpo.c_str());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(cuerpo.size()));
  }
  Respuesta r = p.ejecutar();
  // A server may answer before the body is sent, and curl then sends no more of it (a large body
  // waits for the server's "100 Continue" first): a success then answers a request whose form or
  // file the server never had.
  curl_off_t enviados = 0;
  curl_off_t cuerpoEntero = -1;
  curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &enviados);
  curl_easy_getinfo(c, CURLINFO_CONTENT_LENGTH_UPLOAD_T, &cuerpoEntero);
  if (r.estado >= 200 && r.estado < 300 && cuerpoEntero >= 0 && enviados < cuerpoEntero) {
    throw ErrorPeticion(Fallo::Otro, "El servidor respondió a " + sinCredenciales(url) + " con el estado " +
                                         std::to_string(r.estado) + " antes de recibir la petición entera (" +
                                         std::to_string(enviados) + " de " + std::to_string(cuerpoEntero) +
                                         " bytes): su respuesta no es la de lo enviado");
  }
  return r;
}

}  // namespace catalog::http
