STRING_FILE_FORMAT = .\data\String\Lang_%s.str ==> STRING_FILE_FORMAT = .\data\String\Lang_%s.str{NL}RESOURCE_DLL       = .\none.dll
