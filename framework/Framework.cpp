// The framework library's anchor; its code lives in core/ and interaction/.
