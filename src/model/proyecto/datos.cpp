// Schemas of the project's data records, the completion of energy prices and the fuel price table.
#include "model/proyecto/datos.hpp"

#include <array>

#include "model/proyecto/declarations.hpp"
#include "model/proyecto/proyecto.hpp"
#include "tarvo/host.hpp"

namespace model {
namespace {

using namespace orm;

// Each value of PreciosEnergia with its fuel key (null for the two economic rates) and its default.
struct ValorPrecio {
  // The handle names the field, not a price: the loops below read a given record's price through
  // it with value(*v.field).
  const PreciosEnergia::H::Real* field;
  // A row whose key is null is still defaulted and checked for a missing value, but stays out of
  // diccPreciosCombustibles.
  const char* combustible;
  // A pointer to member, applied to whichever defaults object the caller passes. The member is
  // optional, so a default may itself be absent.
  std::optional<double> PreciosEnergiaPorDefecto::*porDefecto;
};
// The methods of PreciosEnergia below walk this one table, so a row added here is at once
// completed, checked and reported, and its order is the order of the missing-price labels. The
// declared size must equal the number of rows: a larger size would compile and leave trailing rows
// with a null field, which the loops dereference.
constexpr std::array<ValorPrecio, 10> kValoresPrecios{{
    {&PreciosEnergia::precioGasNatural, "Gas Natural", &PreciosEnergiaPorDefecto::precioGasNaturalPorDefecto},
    {&PreciosEnergia::precioGasoleo, "Gasóleo-C", &PreciosEnergiaPorDefecto::precioGasoleoPorDefecto},
    {&PreciosEnergia::precioElectricidad, "Electricidad", &PreciosEnergiaPorDefecto::precioElectricidadPorDefecto},
    {&PreciosEnergia::precioGLP, "GLP", &PreciosEnergiaPorDefecto::precioGLPPorDefecto},
    {&PreciosEnergia::precioCarbon, "Carbón", &PreciosEnergiaPorDefecto::precioCarbonPorDefecto},
    {&PreciosEnergia::precioBiocarburante, "Biocarburante", &PreciosEnergiaPorDefecto::precioBiocarburantePorDefecto},
    {&PreciosEnergia::precioBiomasaNoDensificada, "Biomasa/Renovable",
     &PreciosEnergiaPorDefecto::precioBiomasaNoDensificadaPorDefecto},
    {&PreciosEnergia::precioBiomasaDensificada, "BiomasaDens",
     &PreciosEnergiaPorDefecto::precioBiomasaDensificadaPorDefecto},
    {&PreciosEnergia::incrementoPrecioEnergia, nullptr, &PreciosEnergiaPorDefecto::incrementoPrecioEnergiaPorDefecto},
    {&PreciosEnergia::tipoInteres, nullptr, &PreciosEnergiaPorDefecto::tipoInteresPorDefecto},
}};

// The certifier's fields under the keys of a project description.
struct ClaveCertificador {
  const char* clave;
  // The general handle type lets one table hold the choice field provincia beside the text fields.
  const orm::Handle* campo;
};
// getDiccParaJson writes exactly these keys, in this order. A field added to the schema of
// DatosCertificador does not reach the project description until it also has a row here.
constexpr std::array<ClaveCertificador, 11> kClavesCertificador{{
    {"nombreYApellidosTecnico", &DatosCertificador::nombre},
    {"nifTecnico", &DatosCertificador::nif},
    {"razonSocialTecnico", &DatosCertificador::empresa},
    {"cifTecnico", &DatosCertificador::cif},
    {"direccionTecnico", &DatosCertificador::direccion},
    {"provinciaTecnico", &DatosCertificador::provincia},
    {"localidadTecnico", &DatosCertificador::localidad},
    {"codigoPostalTecnico", &DatosCertificador::codigoPostal},
    {"telefonoTecnico", &DatosCertificador::telefono},
    {"emailTecnico", &DatosCertificador::email},
    {"titulacionTecnico", &DatosCertificador::titulacion},
}};

// The blower-door values must be decimal numbers once the test is ticked.
Messages numeroSiHayEnsayo(const Model& generales, const orm::Handle& campo) {
  // The tick is tested first, so an unticked record passes whatever the field holds. With the box
  // ticked, a null q50 gives the message, while the default 0.0 passes.
  if (generales.value(DatosGenerales::blowerDoorTestCheck).truthy() && !generales.value(campo).isReal())
    return {"El campo debe ser flotante"};
  return {};
}

// The picture and the site plan are compulsory only when the check asks for them, naming the member
// with a true flag; otherwise nothing is checked of them.
Messages obligatorioSiSePide(const Model& generales, const Kwargs& kw, const orm::Handle& campo) {
  // The flag travels under the field's own name, so a check that passes imagen as true makes the
  // picture compulsory and leaves the plan alone.
  const Value* pedido = findKwarg(kw, campo.name());
  // An absent flag and a false one mean the same: the field is not asked for, and an empty list
  // reports no fault.
  if (!pedido || !pedido->truthy()) return {};
  // The schema does not mark these fields as required; the requirement is added for this one
  // check.
  return generales.errores(campo, orm::Check{.required = true});
}

// The host's province names, taken once when the class is declared.
Value provincias() { return firstItems(instanciaClaseLocalizacionTarvo().getListadoProvincias()); }

// Postcodes are five characters; the limit is a whole number so that the length check applies.
constexpr int kLongitudCodigoPostal = 5;

}  // namespace

// No price is given a default or marked as required, because a null value is how the methods below
// recognise a missing one. The cast in the computed value relies on its being registered on this
// class, so the record it receives is a PreciosEnergia.
void PreciosEnergia::schema(ClassBuilder& b) {
  b.registry()
      .link(PreciosEnergia::proyecto, OneToOneField{.model = "Proyecto", .related_name = Proyecto::preciosEnergia})
      .field(PreciosEnergia::precioGasNatural, FloatField{.verbose_name = "Precio Gas natural €/kWh"})
      .field(PreciosEnergia::precioGasoleo, FloatField{.verbose_name = "Precio Gasóleo €/kWh"})
      .field(PreciosEnergia::precioElectricidad, FloatField{.verbose_name = "Precio Electricidad €/kWh"})
      .field(PreciosEnergia::precioGLP, FloatField{.verbose_name = "Precio GLP €/kWh"})
      .field(PreciosEnergia::precioCarbon, FloatField{.verbose_name = "Precio Carbón €/kWh"})
      .field(PreciosEnergia::precioBiocarburante, FloatField{.verbose_name = "Precio Biocarburante €/kWh"})
      .field(PreciosEnergia::precioBiomasaNoDensificada,
             FloatField{.verbose_name = "Precio Biomasa no densificada €/kWh"})
      .field(PreciosEnergia::precioBiomasaDensificada,
             FloatField{.verbose_name = "Precio Biomasa densificada (pelets) €/kWh"})
      .field(PreciosEnergia::incrementoPrecioEnergia,
             FloatField{.verbose_name = "Incremento precio energía (tanto por uno)"})
      .field(PreciosEnergia::tipoInteres, FloatField{.verbose_name = "Tipo de interés (tanto por uno)"})
      .operations({"completarPreciosEnergia"})
      .computed(PreciosEnergia::Calculado::diccPreciosCombustibles,
                [](const Model& m) { return static_cast<const PreciosEnergia&>(m).diccPreciosCombustibles(); });
  // The host's energy-price entry the record was read from (entry 1 of `datosAnalisis`).
  b.attribute(PreciosEnergia::datosOriginalTarvo);
}

// Fills only the gaps: a price already set is kept, zero included. With precioGLP at 0.0 and
// precioCarbon null, only the coal price takes its default. A null value whose default is absent
// stays null, so estanTodosPreciosEnergia can still be false afterwards.
void PreciosEnergia::completarPreciosEnergia(const PreciosEnergiaPorDefecto& porDefecto) {
  // The test on d asks whether a default exists, not whether it is nonzero, so a default of 0.0 is
  // written too.
  for (const ValorPrecio& v : kValoresPrecios)
    if (const std::optional<double>& d = porDefecto.*v.porDefecto; d && value(*v.field).isNull()) set(*v.field, *d);
}

// The two economic rates count as well: with all eight fuel prices set and tipoInteres null, the
// answer is false. A price of zero counts as present.
bool PreciosEnergia::estanTodosPreciosEnergia() const {
  for (const ValorPrecio& v : kValoresPrecios)
    if (value(*v.field).isNull()) return false;
  return true;
}

// Gives the fields' labels, not the fuel keys, and despite the name includes the two rates. With
// precioGLP and tipoInteres null it returns "Precio GLP €/kWh" and "Tipo de interés (tanto por
// uno)", in that order. The list is empty exactly when estanTodosPreciosEnergia is true.
std::vector<std::string> PreciosEnergia::listadoCombustiblesFaltaPrecio() const {
  std::vector<std::string> faltan;
  for (const ValorPrecio& v : kValoresPrecios)
    if (value(*v.field).isNull()) faltan.push_back(label(*v.field));
  return faltan;
}

// The dictionary has the eight fuel keys whatever the record holds: a fuel without a price keeps
// its key with a null value, so finding the key does not prove that there is a price. It is built
// anew on each call, from the current values.
Value PreciosEnergia::diccPreciosCombustibles() const {
  Value dicc = Value::makeDict();
  for (const ValorPrecio& v : kValoresPrecios)
    if (v.combustible) dicc.dict().set(v.combustible, value(*v.field));
  return dicc;
}

// Each field of the certifier carries its own required mark, while the class-wide list of
// compulsory attributes is set empty. The host row is declared as an attribute, apart from the
// fields, so it has no label or check options here.
void DatosCertificador::schema(ClassBuilder& b) {
  b.registry()
      .setting(orm::setting::listaAtributosObligatorios, Value::makeList())
      .link(DatosCertificador::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = Proyecto::datosCertificador})
      .field(DatosCertificador::nombre,
             CharField{.verbose_name = "Nombre y apellidos", .required = true, .unico = false})
      .field(DatosCertificador::nif, CharField{.verbose_name = "NIF del técnico certificador", .required = true})
      .field(DatosCertificador::empresa, CharField{.verbose_name = "Razón social", .required = true})
      .field(DatosCertificador::cif, CharField{.verbose_name = "CIF de la empresa", .required = true})
      .field(DatosCertificador::direccion, CharField{.verbose_name = "Dirección", .required = true})
      .field(DatosCertificador::provincia,
             ChoiceField{.verbose_name = "Provincia", .choices = provincias(), .required = true})
      .field(DatosCertificador::localidad, CharField{.verbose_name = "Localidad", .required = true})
      .field(DatosCertificador::codigoPostal,
             CharField{.verbose_name = "Código Postal", .max_length = kLongitudCodigoPostal, .required = true})
      .field(DatosCertificador::telefono, CharField{.verbose_name = "Teléfono", .required = true})
      .field(DatosCertificador::email, CharField{.verbose_name = "Correo electrónico", .required = true})
      .field(DatosCertificador::titulacion,
             CharField{.verbose_name = "Titulación habilitante según normativa vigente", .required = true})
      .operations({"getDiccParaJson"});
  // The host administrative row the record was read from.
  b.attribute(DatosCertificador::datosOriginalTarvo);
}

// Collects the raw values first and encodes the whole dictionary at the end. Empty fields are not
// skipped, so the description has the same eleven keys for every certifier.
Value DatosCertificador::getDiccParaJson() const {
  Value dicc = Value::makeDict();
  for (const ClaveCertificador& c : kClavesCertificador) dicc.dict().set(c.clave, value(*c.campo));
  return encoded_dict(dicc);
}

// The choices of the regulation and of the partition mass are read from the host while the schema
// runs, so the host must be available by then.
void DatosGenerales::schema(ClassBuilder& b) {
  // The field `normativaVigente` takes its choices from the host list of the same name.
  const tarvo::Listados& listados = tarvo::host().listados();
  // The hooks add the checks that depend on something besides the field itself. The blower-door
  // ones need only the record, since the tick is stored in it; those of imagen and plano also take
  // the call's keywords, where the request arrives.
  b.registry()
      .link(DatosGenerales::proyecto, OneToOneField{.model = "Proyecto", .related_name = Proyecto::datosGenerales})
      .field(DatosGenerales::normativaVigente,
             ChoiceField{.verbose_name = "Normativa vigente en el momento de construcción del edificio",
                         .choices = firstItems(listados.normativaVigente),
                         .required = true})
      .field(DatosGenerales::masaParticiones, ChoiceField{.verbose_name = "Masa de las particiones internas",
                                                          .choices = firstItems(listados.listadoMasas),
                                                          .required = true})
      .field(DatosGenerales::blowerDoorTestCheck,
             BooleanField{.val = false, .verbose_name = "Se ha ensayado la estanqueidad del edificio"})
      .field(DatosGenerales::blowerDoorTestQ50,
             FloatField{.val = 0.0, .verbose_name = "Ensayo Blower door test - q50 (l/s)", .min = 0.0})
      .field(DatosGenerales::blowerDoorTestN, FloatField{.val = 0.0, .verbose_name = "n", .min = 0.0})
      // The picture and the site plan are held as text.
      .field(DatosGenerales::imagen, CharField{.verbose_name = "Imagen del edificio"})
      .field(DatosGenerales::plano, CharField{.verbose_name = "Plano de situación del edificio"})
      .field(DatosGenerales::anyoConstruccion, CharField{.verbose_name = "Año de construcción", .required = true})
      .field(DatosGenerales::extrapeninsular,
             BooleanField{.val = false, .verbose_name = "¿Es un emplazamiento situado fuera de la península?"})
      .hook(DatosGenerales::blowerDoorTestQ50,
            [](const Model& m) { return numeroSiHayEnsayo(m, DatosGenerales::blowerDoorTestQ50); })
      .hook(DatosGenerales::blowerDoorTestN,
            [](const Model& m) { return numeroSiHayEnsayo(m, DatosGenerales::blowerDoorTestN); })
      .hook(DatosGenerales::imagen,
            [](const Model& m, const Kwargs& kw) { return obligatorioSiSePide(m, kw, DatosGenerales::imagen); })
      .hook(DatosGenerales::plano,
            [](const Model& m, const Kwargs& kw) { return obligatorioSiSePide(m, kw, DatosGenerales::plano); });
  // The host general-data row the record was read from.
  b.attribute(DatosGenerales::datosOriginalTarvo);
}

// Unlike the certifier's, the client's province may be left empty; the other fields are required.
// The contact is a plain attribute without field options.
void DatosCliente::schema(ClassBuilder& b) {
  b.registry()
      .link(DatosCliente::proyecto, OneToOneField{.model = "Proyecto", .related_name = Proyecto::datosCliente})
      .field(DatosCliente::provincia, ChoiceField{.verbose_name = "Provincia", .choices = provincias()})
      .field(DatosCliente::nombre, CharField{.verbose_name = "Nombre y apellidos", .required = true, .unico = false})
      .field(DatosCliente::direccion, CharField{.verbose_name = "Dirección", .required = true})
      .field(DatosCliente::telefono, CharField{.verbose_name = "Teléfono", .required = true})
      .field(DatosCliente::email, CharField{.verbose_name = "Email", .required = true})
      .field(DatosCliente::localidad, CharField{.verbose_name = "Localidad", .required = true})
      .field(DatosCliente::codigoPostal,
             CharField{.verbose_name = "Código postal", .max_length = kLongitudCodigoPostal, .required = true});
  // The host administrative row the record was read from.
  b.attribute(DatosCliente::contacto).attribute(DatosCliente::datosOriginalTarvo);
}

// Nothing here is required, so a new record is acceptable before the user fills it in. The three
// selected sets are held by name, as text, not as links to their records.
void DatosInforme::schema(ClassBuilder& b) {
  // The dates default to null: an empty text is not a date and would fail the date check although
  // neither date is required.
  b.registry()
      .link(DatosInforme::proyecto, OneToOneField{.model = "Proyecto", .related_name = Proyecto::datosInforme})
      .field(DatosInforme::fechaInforme, DateField{.verbose_name = "Fecha de impresión del informe"})
      .field(DatosInforme::fechaVisita, DateField{.verbose_name = "Fecha de de la visita"})
      .field(DatosInforme::conjunto1SeleccionadoNombre,
             CharField{.val = "", .verbose_name = "Nombre del conjunto seleccionado 1"})
      .field(DatosInforme::conjunto2SeleccionadoNombre,
             CharField{.val = "", .verbose_name = "Nombre del conjunto seleccionado 2"})
      .field(DatosInforme::conjunto3SeleccionadoNombre,
             CharField{.val = "", .verbose_name = "Nombre del conjunto seleccionado 3"})
      .field(DatosInforme::comentarios, CharField{.val = "", .verbose_name = "Comentarios"})
      .field(DatosInforme::documentacion, CharField{.val = "", .verbose_name = "Documentación"});
  // The host report configuration the record was read from.
  b.attribute(DatosInforme::datosOriginalTarvo);
}

namespace {

// The two values an InformacionExtra is built from.
std::pair<Value, Value> argumentosInformacionExtra(const Kwargs& kw) {
  // A pointer tells a nombre that was not passed from one passed as null: only the first is
  // refused below.
  const Value* nombre = nullptr;
  // The information is optional and falls back to an empty text.
  Value informacion = "";
  // Any other keyword is an error, proyecto included, so the link to the project has to be set
  // after construction.
  for (const auto& [name, v] : kw) {
    if (name == InformacionExtra::nombre.name())
      nombre = &v;
    else if (name == InformacionExtra::informacion.name())
      informacion = v;
    else
      throw core::TypeError("InformacionExtra is constructed from nombre and informacion only; got '" + name + "'");
  }
  if (!nombre) throw core::TypeError("InformacionExtra is constructed with a nombre");
  // The name is copied because it still belongs to the caller's keywords; the information is a
  // local copy and can be moved.
  return {*nombre, std::move(informacion)};
}

}  // namespace

// The keywords are checked while the arguments of the delegated constructor are evaluated, so a
// bad one throws before any part of the record is built.
InformacionExtra::InformacionExtra(Init init) : InformacionExtra(init.cls, argumentosInformacionExtra(init.kw)) {}

// The base receives the class but no keywords: both values are attributes, and are set once the
// base record exists.
InformacionExtra::InformacionExtra(const orm::ClassInfo* cls, std::pair<Value, Value> args) : Record(Init{cls, {}}) {
  set(nombre, std::move(args.first));
  set(informacion, std::move(args.second));
}

// A foreign key, where the other records here use a one-to-one link: a project can have several of
// these. The name and the information are attributes, so no field checks are declared for them.
void InformacionExtra::schema(ClassBuilder& b) {
  b.registry().link(InformacionExtra::proyecto,
                    ForeignKey{.model = "Proyecto", .related_name = Proyecto::informacionExtra});
  b.attribute(InformacionExtra::nombre).attribute(InformacionExtra::informacion);
}

// Declaring the certifier and the general data reads the host's provinces and lists, so the host
// has to be ready before this call.
void declareDatosProyecto(Module& m) {
  m.declare<PreciosEnergia>();
  m.declare<DatosCertificador>();
  m.declare<DatosGenerales>();
}

// DatosCliente takes the host's provinces again for its own choices, so this call needs the host
// as well.
void declareDatosClienteInforme(Module& m) {
  m.declare<DatosCliente>();
  m.declare<DatosInforme>();
  m.declare<InformacionExtra>();
}

}  // namespace model
