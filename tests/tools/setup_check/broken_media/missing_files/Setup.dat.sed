COMMAND_FILE       = .\data\kxinst.cmd ==> COMMAND_FILE       = .\data\none.cmd
