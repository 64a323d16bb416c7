// The add-on's message catalogues against its code: every literal text the code hands to the
// translation lies in the Catalan catalogue, and every translation keeps its id's placeholders and
// the line breaks and indents around it. The texts are found by a small scanner over the add-on's
// sources: the string literals given as whole arguments to the translation calls and markers below.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "addon/fixeddata.hpp"
#include "core/errors.hpp"
#include "core/escritura.hpp"
#include "core/huella.hpp"

namespace {

namespace fs = std::filesystem;

// The calls whose literal arguments are message ids: the translation itself (and the report's local
// name for it), the marker of texts translated where they are shown, and the windows' helpers that
// fill or translate before showing.
const std::set<std::string> kLlamadas = {"traducir", "_C", "traducible", "conFabricante", "traducido"};
// The folders of the add-on's own code and of the window program with its host frame; the model
// below them has translations of its own that are not the user's texts (`traducir` of a lighting
// table, for one).
const char* const kCarpetas[] = {"addon",  "caes",     "catalog",        "resultados",   "ui",
                                 "report", "programa", "tarvo/ventanas", "tarvo/standin"};
// The model's texts marked for the windows to translate (how a message names a record), and only
// those.
const std::set<std::string> kSoloMarcados = {"traducible"};
const char* const kCarpetasMarcadas[] = {"model"};

struct Token {
  enum Clase { Nombre, Literal, Signo } clase;
  std::string texto;  // the name, the literal's decoded bytes, or the sign
  int linea;
};

// C++ source into names, string literals (decoded; adjacent ones stay separate tokens) and single
// signs, without comments, character literals and preprocessor lines.
std::vector<Token> tokens(const std::string& s) {
  std::vector<Token> r;
  int linea = 1;
  bool inicioLinea = true;
  for (std::size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (c == '\n') {
      ++linea;
      ++i;
      inicioLinea = true;
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    if (c == '#' && inicioLinea) {  // a directive, with its continuation lines
      while (i < s.size() && s[i] != '\n') i += (s[i] == '\\' && i + 1 < s.size()) ? 2 : 1;
      continue;
    }
    inicioLinea = false;
    if (s.compare(i, 2, "//") == 0) {
      while (i < s.size() && s[i] != '\n') ++i;
      continue;
    }
    if (s.compare(i, 2, "/*") == 0) {
      const std::size_t fin = s.find("*/", i + 2);
      const std::size_t hasta = fin == std::string::npos ? s.size() : fin + 2;
      for (std::size_t k = i; k < hasta; ++k) linea += s[k] == '\n';
      i = hasta;
      continue;
    }
    if (c == '"' || c == '\'') {
      std::string t;
      std::size_t k = i + 1;
      for (; k < s.size() && s[k] != c; ++k) {
        if (s[k] != '\\' || k + 1 >= s.size()) {
          t += s[k];
          continue;
        }
        const char e = s[++k];
        t += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      }
      if (c == '"') r.push_back({Token::Literal, t, linea});
      i = k + 1;
      continue;
    }
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t k = i;
      // A digit separator (1'000) belongs to its number.
      while (k < s.size() && (std::isalnum(static_cast<unsigned char>(s[k])) || s[k] == '_' ||
                              (s[k] == '\'' && std::isdigit(static_cast<unsigned char>(s[i])))))
        ++k;
      r.push_back({Token::Nombre, s.substr(i, k - i), linea});
      i = k;
      continue;
    }
    r.push_back({Token::Signo, std::string(1, c), linea});
    ++i;
  }
  return r;
}

struct Id {
  std::string texto;
  int linea;
};

// The ids of one source: each argument of a listed call that is nothing but string literals, joined.
std::vector<Id> idsDe(const std::string& fuente, const std::set<std::string>& llamadas = kLlamadas) {
  const std::vector<Token> t = tokens(fuente);
  std::vector<Id> r;
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i].clase != Token::Nombre || !llamadas.count(t[i].texto) || t[i + 1].texto != "(" ||
        t[i + 1].clase != Token::Signo)
      continue;
    int hondura = 0;
    bool soloLiterales = true, alguno = false;
    std::string texto;
    int linea = t[i].linea;
    for (std::size_t k = i + 2; k < t.size(); ++k) {
      const Token& x = t[k];
      const bool cierra = x.clase == Token::Signo && x.texto == ")" && hondura == 0;
      if (cierra || (x.clase == Token::Signo && x.texto == "," && hondura == 0)) {
        if (soloLiterales && alguno && !texto.empty()) r.push_back({texto, linea});
        soloLiterales = true;
        alguno = false;
        texto.clear();
        if (cierra) break;
        continue;
      }
      if (x.clase == Token::Signo && (x.texto == "(" || x.texto == "[" || x.texto == "{")) ++hondura;
      if (x.clase == Token::Signo && (x.texto == ")" || x.texto == "]" || x.texto == "}")) --hondura;
      if (x.clase == Token::Literal && hondura == 0) {
        if (!alguno) linea = x.linea;
        alguno = true;
        texto += x.texto;
      } else {
        soloLiterales = false;
      }
    }
  }
  return r;
}

// One catalogue: id -> translation, the header and the fuzzy entries (which msgfmt leaves out) apart.
std::map<std::string, std::string> leerPo(const fs::path& ruta) {
  std::ifstream in(ruta);
  if (!in) throw std::runtime_error("no se puede leer " + ruta.string());
  std::map<std::string, std::string> r;
  std::string linea, id, str, *actual = nullptr;
  bool difusa = false, hayEntrada = false;
  const auto cierra = [&] {
    if (hayEntrada && !id.empty() && !difusa && !str.empty()) r[id] = str;
    id.clear();
    str.clear();
    difusa = hayEntrada = false;
    actual = nullptr;
  };
  const auto cadena = [](const std::string& l) {
    const std::size_t a = l.find('"'), b = l.rfind('"');
    std::string t;
    for (std::size_t k = a + 1; k < b; ++k) {
      if (l[k] == '\\' && k + 1 < b) {
        const char e = l[++k];
        t += e == 'n' ? '\n' : e == 't' ? '\t' : e;
      } else {
        t += l[k];
      }
    }
    return t;
  };
  while (std::getline(in, linea)) {
    if (linea.rfind("#,", 0) == 0) {
      if (hayEntrada && actual == &str) cierra();
      if (linea.find("fuzzy") != std::string::npos) difusa = true;
    } else if (linea.rfind("msgid ", 0) == 0) {
      const bool eraDifusa = difusa && !hayEntrada;
      cierra();
      difusa = eraDifusa;
      hayEntrada = true;
      actual = &id;
      id = cadena(linea);
    } else if (linea.rfind("msgstr ", 0) == 0) {
      actual = &str;
      str = cadena(linea);
    } else if (!linea.empty() && linea[0] == '"' && actual) {
      *actual += cadena(linea);
    }
  }
  cierra();
  return r;
}

// The placeholders of a text in order: printf conversions (%% among them) and numbered braces.
std::vector<std::string> marcas(const std::string& t) {
  std::vector<std::string> r;
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '%' && i + 1 < t.size()) {
      std::size_t k = i + 1;
      while (k < t.size() && std::string_view(".0123456789-+ #l").find(t[k]) != std::string_view::npos) ++k;
      if (k < t.size()) r.push_back(t.substr(i, k - i + 1));
      i = k;
    } else if (t[i] == '{') {
      const std::size_t k = t.find('}', i);
      if (k != std::string::npos && k > i + 1 && t.find_first_not_of("0123456789", i + 1) == k)
        r.push_back(t.substr(i, k - i + 1));
    }
  }
  return r;
}

// The blanks and line breaks a text begins and ends with, and how many line breaks it holds: the
// code joins texts into messages and lays the report's lines out by them.
std::string borde(const std::string& t) {
  const std::size_t a = t.find_first_not_of(" \t\n"), b = t.find_last_not_of(" \t\n");
  if (a == std::string::npos) return t;
  return "[" + t.substr(0, a) + "|" + std::to_string(std::count(t.begin(), t.end(), '\n')) + "|" + t.substr(b + 1) +
         "]";
}

// A text as the catalogue holds it: each "{0}" already filled, by the maker's display name or (the
// report's legal notice) by the legal fragment, and "{1}" by the maker's name of the add-on's version.
std::vector<std::string> formasRellenas(const std::string& id) {
  if (id.find("{0}") == std::string::npos && id.find("{1}") == std::string::npos) return {id};
  const addon::fixeddata::DatosFijos fijos = addon::fixeddata::construir({});
  const auto rellena = [](std::string t, const std::string& marca, const std::string& valor) {
    for (std::size_t p; (p = t.find(marca)) != std::string::npos;) t.replace(p, marca.size(), valor);
    return t;
  };
  std::vector<std::string> r;
  for (const std::string& valor : {fijos.textoFabricante, fijos.variableLegalPDF})
    r.push_back(rellena(rellena(id, "{0}", valor), "{1}", fijos.fabricanteVersionComplemento));
  return r;
}

std::string mostrar(const std::string& t) {
  std::string r;
  for (const char c : t) r += c == '\n' ? std::string("\\n") : std::string(1, c);
  return r;
}

const fs::path kFuentes = fs::path(NV_SOURCE_DIR) / "src";
const fs::path kLocale = fs::path(NV_DATA_DIR) / "locale";

TEST(CatalogosTextos, TheScanTakesTheArgumentsThatAreOnlyLiterals) {
  const std::string fuente = R"src(
#define X traducir("directiva")
// traducir("comentario")
/* _C("bloque") */
auto a = addon::traducir("Uno " "junto\n"  // trozos juntos
                         "partido");
auto b = e.traducir(rellenar(traducible("relleno {0}"), "{0}", e.textoFabricante));
auto c = addon::traducir("Con " + nombre);
auto d = core::Mensaje(traducible("Patrón %s"), {"relleno"});
constexpr Columna kC[] = {{traducible("En tabla"), 1}};
char q = '"'; auto f = _C("tras \"comillas\" y 'q'");
auto g = titulo(this, "No es traducción");
auto h = traducir(std::string("dentro de otra llamada"));
)src";
  std::vector<std::string> vistos;
  std::vector<int> lineas;
  for (const Id& id : idsDe(fuente)) {
    vistos.push_back(id.texto);
    lineas.push_back(id.linea);
  }
  EXPECT_EQ(vistos, (std::vector<std::string>{"Uno junto\npartido", "relleno {0}", "Patrón %s", "En tabla",
                                              "tras \"comillas\" y 'q'"}));
  EXPECT_EQ(lineas, (std::vector<int>{5, 7, 9, 10, 11}));
}

TEST(CatalogosTextos, PlaceholdersAndEdgesTellWhatTheCodeFillsAndJoins) {
  EXPECT_EQ(marcas("Puedes ahorrar %s € al 5 %% y {0} o {12}; {x}"),
            (std::vector<std::string>{"%s", "%%", "{0}", "{12}"}));
  EXPECT_EQ(marcas("%.1f %d"), (std::vector<std::string>{"%.1f", "%d"}));
  EXPECT_EQ(borde("\n    - Seleccione el vidrio"), "[\n    |1|]");
  EXPECT_NE(borde("\n    - Seleccione el vidrio"), borde("\n - Seleccioneu el vidre"));
  EXPECT_NE(borde("Una\nDos"), borde("Una dos"));
  EXPECT_EQ(formasRellenas("Soluciones {0}").front(), "Soluciones Norvane");
  EXPECT_EQ(formasRellenas("Sin marca"), (std::vector<std::string>{"Sin marca"}));
}

TEST(CatalogosTextos, TheCatalanCatalogueHoldsEveryTextOfTheCode) {
  const std::map<std::string, std::string> ca = leerPo(kLocale / "ca" / "Norvane.po");
  std::ostringstream faltan;
  std::size_t vistos = 0;
  std::vector<std::pair<const char*, const std::set<std::string>*>> carpetas;
  for (const char* carpeta : kCarpetas) carpetas.emplace_back(carpeta, &kLlamadas);
  for (const char* carpeta : kCarpetasMarcadas) carpetas.emplace_back(carpeta, &kSoloMarcados);
  for (const auto& [carpeta, llamadas] : carpetas) {
    for (const auto& e : fs::recursive_directory_iterator(kFuentes / carpeta)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::string fuente((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (const Id& id : idsDe(fuente, *llamadas)) {
        ++vistos;
        bool esta = false;
        for (const std::string& forma : formasRellenas(id.texto)) esta = esta || ca.count(forma);
        if (!esta)
          faltan << "\n  «" << mostrar(formasRellenas(id.texto).front()) << "» ("
                 << fs::relative(e.path(), NV_SOURCE_DIR).string() << ":" << id.linea << ")";
      }
    }
  }
  EXPECT_GT(vistos, 100u) << "el escaneo no encuentra los textos del código";
  EXPECT_TRUE(faltan.str().empty()) << "Textos sin traducción en data/locale/ca/Norvane.po:" << faltan.str();
}

TEST(CatalogosTextos, EveryTranslationKeepsItsPlaceholdersAndEdges) {
  for (const char* lengua : {"ca", "es"}) {
    SCOPED_TRACE(lengua);
    for (const auto& [id, str] : leerPo(kLocale / lengua / "Norvane.po")) {
      EXPECT_EQ(marcas(id), marcas(str)) << "«" << mostrar(id) << "» → «" << mostrar(str) << "»";
      EXPECT_EQ(borde(id), borde(str)) << "«" << mostrar(id) << "» → «" << mostrar(str) << "»";
    }
  }
}

// The system's own failures are put together below the add-on (a file that cannot be written or
// read, and why), where no catalogue is read: their words, and every cause the system gives, are in
// the Catalan catalogue, for the windows to show them in Catalan.
TEST(CatalogosTextos, TheSystemsFailuresHaveTheirCatalan) {
  const std::map<std::string, std::string> ca = leerPo(kLocale / "ca" / "Norvane.po");
  std::vector<std::string> palabras = {core::mensajeNoSeGuarda("/p", core::Mensaje("x")).palabras()};
  for (int codigo = 1; codigo < 134; ++codigo)
    palabras.push_back(core::mensajeMotivoSistema(std::error_code(codigo, std::generic_category())).palabras());
  for (const fs::filesystem_error& e :
       {fs::filesystem_error("x", std::make_error_code(std::errc::io_error)),
        fs::filesystem_error("x", "/a", std::make_error_code(std::errc::io_error)),
        fs::filesystem_error("x", "/a", "/b", std::make_error_code(std::errc::io_error))})
    palabras.push_back(core::mensajeDelError(std::make_exception_ptr(e)).palabras());
  palabras.push_back(core::mensajeDelError(std::make_exception_ptr(std::bad_alloc())).palabras());
  palabras.push_back(core::mensajeDelError(std::make_exception_ptr(42)).palabras());
  try {
    core::huellaDeArchivo(fs::temp_directory_path());
  } catch (const core::Error& e) {
    palabras.push_back(e.mensaje().palabras());
  }
  ASSERT_EQ(palabras.back(), "No se puede leer el archivo «%s»: %s");
  std::ostringstream faltan;
  for (const std::string& p : palabras)
    if (!ca.count(p)) faltan << "\n  «" << mostrar(p) << "»";
  EXPECT_TRUE(faltan.str().empty()) << "Textos sin traducción en data/locale/ca/Norvane.po:" << faltan.str();
}

// The pictures' words (the buttons', the headers') are drawn again in Catalan from the catalogue:
// each one is in it, but for the maker's name alone.
TEST(CatalogosTextos, ThePicturesWordsHaveTheirCatalan) {
  const std::map<std::string, std::string> ca = leerPo(kLocale / "ca" / "Norvane.po");
  const std::regex texto("<text[^>]*>([^<]*)</text>");
  std::ostringstream faltan;
  std::size_t vistos = 0;
  for (const char* carpeta : {"", "botones"}) {
    for (const auto& e : fs::directory_iterator(fs::path(NV_DATA_DIR) / "images" / carpeta)) {
      if (e.path().extension() != ".svg") continue;
      std::ifstream in(e.path(), std::ios::binary);
      const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (std::sregex_iterator m(svg.begin(), svg.end(), texto), fin; m != fin; ++m) {
        const std::string palabras = (*m)[1];
        ++vistos;
        if (palabras != addon::fixeddata::construir({}).textoFabricante && !ca.count(palabras))
          faltan << "\n  «" << palabras << "» (" << e.path().filename().string() << ")";
      }
    }
  }
  EXPECT_GT(vistos, 10u) << "the pictures' words are not found";
  EXPECT_TRUE(faltan.str().empty()) << "Textos sin traducción en data/locale/ca/Norvane.po:" << faltan.str();
}

}  // namespace
