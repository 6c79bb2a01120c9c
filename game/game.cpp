// The game library; its parts live in data/, ride/, kitchen/ and menus/.
