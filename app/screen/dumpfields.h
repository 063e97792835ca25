#pragma once
// Writing the fields of the replay runner's one-line JSON dump. A screen's
// dump section (registerdumpsection, screen/registry.h) writes its fields
// with these into the object it is given.

#include <string>

void dumpkey(std::string& out, const char* name);  // ,"name": (the comma when a field came before)
void dumpnumber(std::string& out, const char* name, long long v);
void dumptext(std::string& out, const char* name, const char* s);
void dumpquote(std::string& out, const char* s);  // a JSON string, escaped
// "name":[v0,v1,...]
void dumpnumbers(std::string& out, const char* name, const int* values, int count);
