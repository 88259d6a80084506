DISPLAY_NAME      = Tool ==> DISPLAY_NAME      = %NOSUCH% tool
