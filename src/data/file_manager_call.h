// CallFileManager: the one place through which the programs call the keyed
// file manager. A non-zero errorCode never returns to the caller: it is raised
// as a RunTimeError carrying the file context for the error window.
#pragma once

#include <string>

#include "platform/isam/file_manager.h"
#include "platform/isam/file_manager_call.h"

namespace pb {

// Runs call.operation; after SearchNext copies keyValue into lastSearchKey.
void CallFileManager(FileManager& manager, FileManagerCall& call, std::string& lastSearchKey);

// keyValue := keyValue in upper case (before searches on typed keys).
void UpperCaseKey(FileManagerCall& call);

}  // namespace pb
