// Run-time class records and the storable-object base, the small part of a class
// framework that the archive needs: files name classes, the registry creates them.
#pragma once

#include <map>
#include <string>

class CArchive;
class CObject;

struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_wSchema;
  CObject* (*m_pfnCreateObject)();  // serial constructor; null for abstract classes
  const CRuntimeClass* m_pBaseClass;

  bool IsDerivedFrom(const CRuntimeClass* pBase) const {
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass)
      if (c == pBase) return true;
    return false;
  }
  CObject* CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }
};

class CObject {
 public:
  virtual ~CObject() = default;
  virtual const CRuntimeClass* GetRuntimeClass() const;
  virtual void Serialize(CArchive& ar);
  bool IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }
  static const CRuntimeClass classCObject;
  static const CRuntimeClass* GetThisClass() { return &classCObject; }
};

// Classes that the archive may create, looked up by the name a stream gives.
class CClassRegistry {
 public:
  void Register(const CRuntimeClass* pClass) { m_classes[pClass->m_lpszClassName] = pClass; }
  const CRuntimeClass* Find(const std::string& name) const {
    auto it = m_classes.find(name);
    return it == m_classes.end() ? nullptr : it->second;
  }
  size_t Count() const { return m_classes.size(); }

 private:
  std::map<std::string, const CRuntimeClass*, std::less<>> m_classes;
};

#define RUNTIME_CLASS(cls) (&cls::class##cls)

// A storable class: run-time class record, serial constructor for the registry.
#define DECLARE_SERIAL(cls)                                          \
 public:                                                             \
  static const CRuntimeClass class##cls;                             \
  static const CRuntimeClass* GetThisClass() { return &class##cls; } \
  const CRuntimeClass* GetRuntimeClass() const override;             \
  static CObject* CreateObject();

#define IMPLEMENT_SERIAL(cls, base, schema)                                                      \
  CObject* cls::CreateObject() { return new cls; }                                               \
  const CRuntimeClass cls::class##cls = {#cls, schema, &cls::CreateObject, RUNTIME_CLASS(base)}; \
  const CRuntimeClass* cls::GetRuntimeClass() const { return &class##cls; }

// An abstract class in the hierarchy: it has a record (for IsKindOf) but cannot be created.
#define DECLARE_DYNAMIC(cls)                                         \
 public:                                                             \
  static const CRuntimeClass class##cls;                             \
  static const CRuntimeClass* GetThisClass() { return &class##cls; } \
  const CRuntimeClass* GetRuntimeClass() const override;

#define IMPLEMENT_DYNAMIC(cls, base)                                                  \
  const CRuntimeClass cls::class##cls = {#cls, 0xFFFF, nullptr, RUNTIME_CLASS(base)}; \
  const CRuntimeClass* cls::GetRuntimeClass() const { return &class##cls; }
