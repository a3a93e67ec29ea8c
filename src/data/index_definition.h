// BuildIndexDefinition: the 256-byte index definition of a data file, built
// from its entry in the index dictionary CVIDX, for the next CreateFile.
//
// Block layout (1-based): 6-7 largest key length + 1; 50 = 176, 51 = 1;
// 52-53 record length; 54 = 0 when duplicates are allowed, else 1; from 55
// per key its segment count, then per segment a 2-byte position and a 1-byte
// length; 254 = 2, 255 = 253. 16-bit numbers are low byte first.
#pragma once

#include <string>

#include "platform/isam/file_manager.h"
#include "platform/isam/file_manager_call.h"

namespace pb {

class DataContext;

// `dictionary` is the call of the open CVIDX file (its state words and record
// buffer). Reads the entry for `fileName` and writes the block into `area`.
// Raises RunTimeError 244 when the entry is missing or defines no key; the area
// is then unchanged.
void BuildIndexDefinition(FileManager& manager, FileManagerCall& dictionary,
                          const std::string& fileName, IndexDefinitionBlock& area);

// The same through the dictionary's access routine (DataFileId::kIndexDictionary,
// CVIDX open in `data`), into the hand-over block's index-definition area,
// which the access routines hand to the file manager at CreateFile.
void BuildIndexDefinition(DataContext& data, const std::string& fileName);

// The block for a dictionary record already read. Returns false when the
// record defines no key.
bool IndexDefinitionFromEntry(const std::string& entry, IndexDefinitionBlock& block);

// Builds the definition of `fileName` from its entry in the data part of
// CVIDX in `dataPath` (an operator's own file, e.g. PBLOGADM, under its
// "PBLOG?" entry; CVIDX itself from the definition known here); false when
// there is no dictionary or no entry.
// Suits FileManagerSettings::definitionSource.
bool LookUpIndexDefinition(const std::string& dataPath, const std::string& fileName,
                           IndexDefinitionBlock& block);

}  // namespace pb
